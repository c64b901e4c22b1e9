// Text handed to a Windows program as one argument comes back unchanged,
// whatever quotes, blanks and backslashes it holds. The quoting is checked
// everywhere; on Windows each line is also split by the system itself.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

#include <string>

#include "platform/core/WindowsArgument.h"

namespace {

struct QuoteCase {
  const char* argument;
  const char* quoted;
};

TEST(WindowsArgumentTest, QuotesOnlyWhatNeedsIt) {
  const QuoteCase cases[] = {
      {"readme.txt", "readme.txt"},
      {"C:\\disc\\setup.exe", "C:\\disc\\setup.exe"},  // backslashes alone are plain text
      {"", "\"\""},                                    // an empty argument still counts
      {"two words", "\"two words\""},
      {"tab\there", "\"tab\there\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\my disc\\", "\"C:\\my disc\\\\\""},  // a final backslash must not eat the quote
      {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""},           // backslashes before a quote are doubled
      {"x\" /S \"y", "\"x\\\" /S \\\"y\""},         // a page cannot add a switch
  };
  for (const QuoteCase& c : cases)
    EXPECT_EQ(plat::QuoteWindowsArgument(c.argument), c.quoted) << c.argument;
}

#ifdef _WIN32
TEST(WindowsArgumentTest, TheSystemSplitsItBackIntoOneArgument) {
  const char* arguments[] = {"plain", "", "two words", "end\\", "end with space\\",
                             "q\"uote", "\\\\server\\share\\a b", "\"", "\\\"", "x\" & del *"};
  for (const char* argument : arguments) {
    const std::string line = "prog.exe " + plat::QuoteWindowsArgument(argument);
    int count = 0;
    std::wstring wide(line.begin(), line.end());
    LPWSTR* argv = CommandLineToArgvW(wide.c_str(), &count);
    ASSERT_NE(argv, nullptr);
    ASSERT_EQ(count, 2) << line;
    std::wstring expected(argument, argument + std::char_traits<char>::length(argument));
    EXPECT_EQ(std::wstring(argv[1]), expected) << line;
    LocalFree(argv);
  }
}
#endif

}  // namespace
