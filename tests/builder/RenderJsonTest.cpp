// tolvane-render --json, run as a program: the dump of the menu window it
// draws names the page, its title and its links where they are drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/builder/PageHarness.h"
#include "tests/support/JsonValue.h"
#include "tests/support/RunProgram.h"

using testing_support::JsonValue;
using testing_support::RenderProgram;
using testing_support::RunCapturing;
using testing_support::ShellWord;
using testing_support::DiscardErrors;

namespace {

// The program is a separate target, so the test is skipped, not failed, when its file is absent.
TEST(RenderJson, TheProgramDumpsTheMenuPage) {
  if (!std::filesystem::exists(RenderProgram()))
    GTEST_SKIP() << RenderProgram() << " is not built (build the tolvane-render target)";
  std::string page = std::string(TOLVANE_FIXTURES_DIR) + "/builder/render.htm";
  int status = 0;
  std::string out =
      RunCapturing(ShellWord(RenderProgram()).append(" ").append(ShellWord(page)).append(
                       " --size 400x300 --json -"),
                   status);
  // The status is checked before parsing, so a failed run reports what the program printed instead
  // of a JSON error.
  ASSERT_EQ(status, 0) << out;
  JsonValue dump = JsonValue::Parse(out);
  // The dump holds the canonical path, with symbolic links and dot parts resolved, so the fixture
  // path has to be brought to the same form before comparing.
  EXPECT_EQ(dump["page"]["file"].Str(), std::filesystem::canonical(page).string());
  EXPECT_EQ(dump["page"]["title"].Str(), "Render check");
  // The menu window's panel sits inside the viewer's frame.
  EXPECT_GE(dump["page"]["panel"]["left"].Int(), 0);
  // 400 is the window width asked for with --size; the panel may be narrower but not wider.
  EXPECT_LE(dump["page"]["panel"]["width"].Int(), 400);
  std::vector<std::string> addresses;
  // Blocks and their links are walked in dump order, so the comparison below fixes the order of
  // the links as well as their number.
  for (const JsonValue& block : dump["blocks"].Items())
    if (block.Has("links"))
      for (const JsonValue& link : block["links"].Items())
        addresses.push_back(link["address"].Str());
  EXPECT_EQ(addresses, (std::vector<std::string>{"setup.exe", "readme.htm"}));
}

// Any status but 0 will do. Error messages are discarded in the command, which leaves only what
// would have been a dump in the captured text, and that must be empty.
TEST(RenderJson, AMissingPageIsAnErrorAndWritesNoDump) {
  if (!std::filesystem::exists(RenderProgram()))
    GTEST_SKIP() << RenderProgram() << " is not built (build the tolvane-render target)";
  int status = 0;
  std::string command = ShellWord(RenderProgram());
  command.append(" ").append(ShellWord(std::string(TOLVANE_FIXTURES_DIR) + "/builder/none.htm"));
  command.append(" --json -").append(DiscardErrors());
  std::string out = RunCapturing(command, status);
  EXPECT_NE(status, 0);
  EXPECT_EQ(out, "");
}

}  // namespace

namespace {

// Addresses are page text: in the dump they are UTF-8 like the text is.
TEST(DumpText, LinkAddressesAreConvertedFromThePagesCodePage) {
  testing_support::PageHarness page;
  JsonValue dump = page.Show("<p><a href=\"clipboard:Gr\xFC\xDF" "e\">copy</a></p>");
  std::vector<std::string> addresses, runLinks;
  for (const JsonValue& block : dump["blocks"].Items()) {
    if (!block.Has("links")) continue;
    for (const JsonValue& link : block["links"].Items()) addresses.push_back(link["address"].Str());
    // The address appears twice in a dump, in the block's link rectangles and in the font run that
    // carries the link, and both must be converted. Runs outside a link have an empty "link" and
    // are passed over.
    for (const JsonValue& run : block["runs"].Items())
      if (!run["link"].Str().empty()) runLinks.push_back(run["link"].Str());
  }
  EXPECT_EQ(addresses, std::vector<std::string>{"clipboard:Gr\u00FC\u00DFe"});
  EXPECT_EQ(runLinks, std::vector<std::string>{"clipboard:Gr\u00FC\u00DFe"});
}

}  // namespace
