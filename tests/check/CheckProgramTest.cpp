// tolvane-check run as a program: its output, JSON and exit status, and the
// dry run of the demo disc's links.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/JsonValue.h"
#include "tests/support/RunProgram.h"

using testing_support::JsonValue;
using testing_support::RunCapturing;

namespace {

// The fixture class below has the same name. Inside that class the bare name means the class, so
// the function is called there as ::CheckProgram().
std::string CheckProgram() { return std::string(TOLVANE_BINARY_DIR) + "/apps/tolvane-check"; }

// The arguments go to the shell as they stand, so a caller has to quote paths with ShellWord;
// unquoted, "a b" arrives as two arguments and "" as none.
std::string RunCheck(const std::string& arguments, int& status) {
  // Appended piece by piece: GCC 12 at -O3 mistakes "literal" + string
  // chains for an overlapping copy.
  std::string command = testing_support::ShellWord(CheckProgram());
  command.append(" ").append(arguments).append(testing_support::DiscardErrors());
  return RunCapturing(command, status);
}

class CheckProgram : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so the tests need no check of their own.
  void SetUp() override {
    if (!std::filesystem::exists(::CheckProgram()))
      GTEST_SKIP() << ::CheckProgram() << " is not built (build the tolvane-check target)";
  }
};

// The whole output is compared, so a change to a link, its text or its line in the demo disc has
// to be repeated here. Each line gives the place of the link, what a click would do and the link
// text; the last line sums up.
TEST_F(CheckProgram, DryRunOfTheDemoDisc) {
  int status = -1;
  const std::string out = RunCheck(
      testing_support::ShellWord(std::string(TOLVANE_SOURCE_DIR).append("/examples/demo-disc"))
          .append(" --links"),
      status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out,
            "tolv.htm:7: page tolv/about.htm (\"Read about this disc\")\n"
            "tolv.htm:8: open tolv/readme.txt in tolv/ (\"Open the read-me file\")\n"
            "tolv.htm:9: system http://www.example.org/ (\"Visit the maker's web site\")\n"
            "tolv.htm:10: system mailto:support@example.org (\"Write to support\")\n"
            "tolv.htm:11: clipboard \"DEMO-1234-5678\" after \"Put this string into clipboard?\" "
            "(\"Copy the serial number to the clipboard\")\n"
            "tolv/about.htm:10: page tolv.htm (\"Back to the menu\")\n"
            "2 pages, 0 pictures checked: 0 errors, 0 warnings\n");
}

TEST_F(CheckProgram, JsonHoldsTheSameFindingsAndErrorsGiveStatusOne) {
  int status = -1;
  const std::string out = RunCheck(
      testing_support::ShellWord(std::string(TOLVANE_FIXTURES_DIR).append("/check/bad-anchor"))
          .append(" --json --links"),
      status);
  // The status is in the form the system's wait gives it, with the exit code in the high byte:
  // exit code 1 reads as 1 << 8, which is 256.
  EXPECT_EQ(status, 1 << 8);
  JsonValue report = JsonValue::Parse(out);
  ASSERT_EQ(report["findings"].size(), 1u);
  const JsonValue& finding = report["findings"][0];
  EXPECT_EQ(finding["file"].Str(), "tolv.htm");
  EXPECT_EQ(finding["line"].Int(), 2);
  EXPECT_EQ(finding["severity"].Str(), "error");
  EXPECT_EQ(finding["message"].Str(), "link \"more.htm#prices\": no anchor \"prices\" in more.htm");
  // The sizes are asserted before elements are read, so a short list ends the test here.
  ASSERT_EQ(report["links"].size(), 2u);
  EXPECT_EQ(report["links"][0]["action"].Str(), "page");
  // The address "more.htm#prices" is reported in two parts: the target without the anchor, and the
  // anchor with its "#" kept.
  EXPECT_EQ(report["links"][0]["target"].Str(), "more.htm");
  EXPECT_EQ(report["links"][0]["anchor"].Str(), "#prices");
  EXPECT_EQ(report["links"][1]["file"].Str(), "more.htm");
  EXPECT_EQ(report["summary"]["pages"].Int(), 2);
  EXPECT_EQ(report["summary"]["errors"].Int(), 1);
}

TEST_F(CheckProgram, CannotRunGivesStatusTwo) {
  // Four calls that cannot start a check: no folder, a folder that does not exist, an unknown
  // option and two folders. Exit code 2 (512 as a wait status) keeps them apart from code 1, which
  // means that errors were found in the pages.
  for (const char* arguments : {"", "/no/such/folder", "--frobnicate .", "a b"}) {
    int status = -1;
    RunCheck(arguments, status);
    EXPECT_EQ(status, 2 << 8) << arguments;
  }
}

}  // namespace
