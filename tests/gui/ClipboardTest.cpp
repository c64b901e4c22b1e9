// The menu's text on the X clipboard, as other programs read it: in every
// usual form, with X line ends, in pieces when it is long, and still there
// after the menu has closed when the desktop has a clipboard manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/gui/LiveMenuTest.h"
#include "tests/gui/XSelection.h"

namespace {

using gui::ClipboardPeer;
using gui::Eventually;
using gui::LiveMenuTest;

class ClipboardTest : public LiveMenuTest {
 protected:
  // Starts the menu on a page with one clipboard link and copies it with
  // Yes; false when the text never reached the clipboard.
  ::testing::AssertionResult StartAndCopy(const std::string& address, const std::string& expected) {
    disc_.Write("tolv.htm", "<html><body><a href=\"" + address + "\">Copy</a></body></html>");
    StartMenu();
    if (::testing::Test::HasFatalFailure())
      return ::testing::AssertionFailure() << "the menu did not start";
    ::testing::AssertionResult clicked = ClickLink(address);
    if (!clicked) return clicked;
    AnswerQuestion("y");
    if (::testing::Test::HasFatalFailure())
      return ::testing::AssertionFailure() << "the question was not answered";
    std::string got;
    if (!Eventually([&] { return (got = gui::ClipboardText()) == expected; }))
      return ::testing::AssertionFailure()
             << "the clipboard holds \"" << got << "\""
             << (menu_->FindDialog("Tolvane", 0) ? "; an error box shows" : "");
    return ::testing::AssertionSuccess();
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(ClipboardTest, EveryUsualFormCarriesTheText) {
  // ü, ß and the euro sign of the page's code page: Latin-1 has the first
  // two and not the third.
  const std::string utf8 =
      "Gr\xC3\xBC\xC3\x9F"
      "e, 5\xE2\x82\xAC";
  const std::string latin1 =
      "Gr\xFC\xDF"
      "e, 5?";
  ASSERT_TRUE(
      StartAndCopy("clipboard:Gr\xFC\xDF"
                   "e, 5\x80",
                   utf8));

  const struct {
    const char* target;
    const char* type;
    std::string bytes;
  } forms[] = {
      {"UTF8_STRING", "UTF8_STRING", utf8},
      // TEXT leaves the encoding to the owner, who names it in the type.
      {"TEXT", "UTF8_STRING", utf8},
      {"text/plain;charset=utf-8", "text/plain;charset=utf-8", utf8},
      {"text/plain", "text/plain", utf8},
      {"STRING", "STRING", latin1},
  };
  for (const auto& form : forms) {
    std::optional<gui::SelectionData> got = gui::ReadSelection("CLIPBOARD", form.target);
    ASSERT_TRUE(got.has_value()) << form.target << " was refused";
    EXPECT_EQ(got->type, form.type) << form.target;
    EXPECT_EQ(got->bytes, form.bytes) << form.target;
  }

  std::optional<gui::SelectionData> targets = gui::ReadSelection("CLIPBOARD", "TARGETS");
  ASSERT_TRUE(targets.has_value());
  EXPECT_EQ(targets->type, "ATOM");
  std::vector<std::string> listed = Lines(targets->bytes);
  for (const char* target :
       {"TARGETS", "UTF8_STRING", "STRING", "TEXT", "text/plain;charset=utf-8", "text/plain"})
    EXPECT_NE(std::find(listed.begin(), listed.end(), target), listed.end())
        << target << " is not among the targets";

  EXPECT_FALSE(gui::ReadSelection("CLIPBOARD", "image/png").has_value())
      << "a picture was given for a text";

  // Several forms in one request; the one it cannot give is marked refused.
  auto parts = gui::ReadSelectionMultiple("CLIPBOARD", {"UTF8_STRING", "image/png", "STRING"});
  ASSERT_TRUE(parts.has_value()) << "MULTIPLE was refused";
  ASSERT_EQ(parts->size(), 3u);
  ASSERT_TRUE((*parts)[0].has_value());
  EXPECT_EQ((*parts)[0]->bytes, utf8);
  EXPECT_FALSE((*parts)[1].has_value());
  ASSERT_TRUE((*parts)[2].has_value());
  EXPECT_EQ((*parts)[2]->bytes, latin1);
}

// Ctrl+A and Ctrl+C copy the whole page; each paragraph arrives as its own
// line, ended the X way.
struct CopyPageCase {
  const char* what;
  int paragraphs;
};

void PrintTo(const CopyPageCase& c, std::ostream* os) { *os << c.what; }

class CopyPageTest : public ClipboardTest, public ::testing::WithParamInterface<CopyPageCase> {};

TEST_P(CopyPageTest, SelectAllAndCopyGiveEveryParagraphInTurn) {
  std::vector<std::string> paragraphs;
  std::string page = "<html><body>";
  for (int i = 1; i <= GetParam().paragraphs; ++i) {
    char text[96];
    std::snprintf(text, sizeof text, "Paragraph %05d of the disc, with words to make it longer.",
                  i);
    paragraphs.push_back(text);
    page += "<p>" + paragraphs.back() + "</p>\n";
  }
  disc_.Write("tolv.htm", page + "</body></html>");
  ASSERT_NO_FATAL_FAILURE(StartMenu());
  menu_->Focus();
  // Ctrl held over both keys, released last, as a user types it.
  menu_->KeyDown("ctrl");
  menu_->Keys({"a", "c"});
  menu_->KeyUp("ctrl");

  std::string copied;
  ASSERT_TRUE(Eventually([&] {
    copied = gui::ClipboardText();
    return copied.find(paragraphs.back()) != std::string::npos;
  })) << "the clipboard holds \""
      << copied.substr(0, 200) << "\"";
  EXPECT_EQ(copied.find('\r'), std::string::npos) << "X programs want line feeds alone";
  std::vector<std::string> lines = Lines(copied);
  std::erase(lines, "");
  EXPECT_EQ(lines, paragraphs);
  EXPECT_TRUE(menu_->Running());
}

INSTANTIATE_TEST_SUITE_P(Pages, CopyPageTest,
                         ::testing::Values(CopyPageCase{"two paragraphs", 2},
                                           // More than fits in one answer: it goes over in pieces.
                                           CopyPageCase{"a page of more than 256 KiB", 5000}),
                         [](const ::testing::TestParamInfo<CopyPageCase>& info) {
                           return gui::TestNameOf(info.param.what);
                         });

// The menu ends (Alt+X) while it owns the clipboard.
struct HandOverCase {
  const char* what;
  ClipboardPeer::Manager manager;
  bool textStays;
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.what; }

class HandOverTest : public ClipboardTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, TheTextOutlivesTheMenuOnlyWithAManager) {
  const HandOverCase& c = GetParam();
  ClipboardPeer desktop(std::nullopt, c.manager);
  ASSERT_EQ(desktop.Problem(), "");
  const std::string text = "Kept after the menu has closed";
  ASSERT_TRUE(StartAndCopy("clipboard:" + text, text));

  menu_->Focus();
  PressAltX();
  std::optional<int> status = menu_->WaitForExit();
  ASSERT_TRUE(status.has_value()) << "the menu did not end";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(gui::ClipboardText(), c.textStays ? text : "");
  if (c.manager != ClipboardPeer::Manager::Absent) {
    EXPECT_EQ(desktop.SaveRequests(), 1) << "the manager was not asked to keep the text";
  }
  if (c.textStays) {
    std::vector<std::string> offered = desktop.SavedTargets();
    EXPECT_NE(std::find(offered.begin(), offered.end(), "UTF8_STRING"), offered.end());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, HandOverTest,
    ::testing::Values(HandOverCase{"a clipboard manager keeps the text",
                                   ClipboardPeer::Manager::Saves, true},
                      HandOverCase{"a manager that never answers does not keep the menu running",
                                   ClipboardPeer::Manager::Silent, false},
                      HandOverCase{"without a manager the text ends with the menu",
                                   ClipboardPeer::Manager::Absent, false}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) {
      return gui::TestNameOf(info.param.what);
    });

}  // namespace
