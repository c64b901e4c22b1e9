// tolvane-render --click X,Y --submit: the submission of the form whose
// submit button is clicked, printed for authors who check forms headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/JsonValue.h"
#include "tests/support/RunProgram.h"

using testing_support::JsonValue;
using testing_support::RenderProgram;
using testing_support::RunRender;

namespace {

TEST(RenderSubmit, ClickingTheSubmitButtonPrintsTheSubmission) {
  if (!std::filesystem::exists(RenderProgram()))
    GTEST_SKIP() << "tolvane-render is not built";
  std::string page =
      testing_support::ShellWord(std::string(TOLVANE_FIXTURES_DIR) + "/forms/submit.htm") +
      " --size 500x300";
  int status = 0;
  JsonValue dump = JsonValue::Parse(RunRender(page + " --json -", status));
  ASSERT_EQ(status, 0);
  const JsonValue& controls = dump["blocks"][0]["controls"];
  ASSERT_EQ(controls.size(), 3u);
  const JsonValue& button = controls[2];
  ASSERT_EQ(button["kind"].Str(), "submit");
  long long x = dump["page"]["panel"]["left"].Int() + button["left"].Int() + button["width"].Int() / 2;
  long long y = dump["page"]["panel"]["top"].Int() + button["top"].Int() + button["height"].Int() / 2;

  std::string out = RunRender(page + " --click " + std::to_string(x) + "," + std::to_string(y) + " --submit", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out,
            "action: find.cgi\ntarget: side\nenctype: \nmethod: post\n"
            "q=caf\xC3\xA9 \"au lait\"\nc=on\ngo=Send\n");

  // A click beside the controls submits nothing, and says so.
  out = RunRender(page + " --click 2,290 --submit" + testing_support::DiscardErrors(), status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(out, "");
}

}  // namespace
