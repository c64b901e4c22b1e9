// tolvane-render --click X,Y --submit: the submission of the form whose
// submit button is clicked, printed for authors who check forms headless.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/JsonValue.h"

using testing_support::JsonValue;

namespace {

std::string RunRender(const std::string& arguments, int& status) {
  std::string command = "'" + std::string(TOLVANE_BINARY_DIR) + "/apps/tolvane-render' " + arguments;
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return out;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  status = pclose(pipe);
  return out;
}

TEST(RenderSubmit, ClickingTheSubmitButtonPrintsTheSubmission) {
  if (!std::filesystem::exists(std::string(TOLVANE_BINARY_DIR) + "/apps/tolvane-render"))
    GTEST_SKIP() << "tolvane-render is not built";
  std::string page = "'" + std::string(TOLVANE_FIXTURES_DIR) + "/forms/submit.htm' --size 500x300";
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
  out = RunRender(page + " --click 2,290 --submit 2>/dev/null", status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(out, "");
}

}  // namespace
