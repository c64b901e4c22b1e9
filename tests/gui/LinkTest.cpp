// Links of the menu page clicked in the live window: another page shown in
// its place, a text put on the clipboard after the question box, a program
// of the disc started.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>

#include "tests/gui/LiveMenuTest.h"
#include "tests/gui/XSelection.h"

namespace {

using gui::Eventually;
using gui::LiveMenuTest;

class LinkTest : public LiveMenuTest {
 protected:
  // Copies a picture of the shared corpus onto the disc as name.
  void WriteCorpusPicture(const std::string& name) {
    std::ifstream picture(std::string(TOLVANE_CORPUS_DIR) + "/images/bmp/bmpsuite--g_rgb24.bmp",
                          std::ios::binary);
    ASSERT_TRUE(picture) << "the corpus picture is missing";
    disc_.Write(name, std::string(std::istreambuf_iterator<char>(picture), {}));
  }

  // Starts the menu on tolv.htm, clicks its link to second.htm and checks
  // that the window then shows second.htm as drawn on its own.
  void ExpectClickShowsSecondPage() {
    ASSERT_NO_FATAL_FAILURE(StartMenu());
    plat::TSize client = menu_->ClientSize();
    const plat::Bitmap expected = gui::RenderPicture(disc_.Path("second.htm"), client);
    const plat::TRect panel = Layout("second.htm").panel;
    auto showsSecondPage = [&] {
      return gui::SameArea(menu_->Screenshot(), panel, expected, {panel.Left, panel.Top});
    };
    ASSERT_FALSE(showsSecondPage()) << "the start page already looks like the second one";

    ASSERT_TRUE(ClickLink("second.htm"));
    EXPECT_TRUE(Eventually(showsSecondPage)) << "the window never showed the second page";
    EXPECT_TRUE(menu_->Running());
  }
};

TEST_F(LinkTest, APageLinkShowsThatPageInTheWindow) {
  disc_.Write("tolv.htm",
              "<html><body><p>Start page</p><p><a href=\"second.htm\">Go on</a></p></body></html>");
  // Nothing on it reacts to the mouse, which stays where the click was.
  disc_.Write("second.htm",
              "<html><head><title>Second</title></head><body><h1>The second page</h1>"
              "<p>Only text here.</p></body></html>");
  ASSERT_NO_FATAL_FAILURE(ExpectClickShowsSecondPage());
}

// A menu laid out as a table of buttons: the link in a cell, inside a
// nested table, works as anywhere else.
TEST_F(LinkTest, ALinkInATableCellShowsItsPage) {
  disc_.Write("tolv.htm",
              "<html><body><table border=1 bgcolor=silver width=80%><caption>Menu</caption>"
              "<tr><td>Install</td><td><table><tr><td>Read the <a href=\"second.htm\">notes"
              "</a></td></tr></table></td></tr></table></body></html>");
  disc_.Write("second.htm",
              "<html><head><title>Second</title></head><body><h1>The notes</h1>"
              "<p>Only text here.</p></body></html>");
  ASSERT_NO_FATAL_FAILURE(ExpectClickShowsSecondPage());
}

TEST_F(LinkTest, ALinkedPictureShowsItsPageInTheWindow) {
  ASSERT_NO_FATAL_FAILURE(WriteCorpusPicture("button.bmp"));
  disc_.Write("tolv.htm",
              "<html><body><p>Start page</p><p><a href=\"second.htm\"><img src=\"button.bmp\" "
              "alt=\"Go on\"></a></p></body></html>");
  disc_.Write("second.htm",
              "<html><head><title>Second</title></head><body><h1>The second page</h1>"
              "<p>Only text here.</p></body></html>");
  ASSERT_NO_FATAL_FAILURE(ExpectClickShowsSecondPage());
}

TEST_F(LinkTest, AProgramLinkStartsTheProgramInItsFolder) {
  const std::string marker = disc_.Path("started");
  disc_.Write("setup.exe", "#!/bin/sh\npwd -P > '" + marker + ".tmp' && mv '" + marker + ".tmp' '" +
                               marker + "'\n");
  ASSERT_EQ(::chmod(disc_.Path("setup.exe").c_str(), 0755), 0);
  disc_.Write("tolv.htm",
              "<html><body><a href=\"setup.exe\">Install the programs now</a></body></html>");
  ASSERT_NO_FATAL_FAILURE(StartMenu());

  ASSERT_TRUE(ClickLink("setup.exe"));
  std::string startedIn;
  EXPECT_TRUE(Eventually([&] {
    std::ifstream in(marker);
    return static_cast<bool>(std::getline(in, startedIn));
  })) << "the program never ran";
  EXPECT_EQ(startedIn, std::filesystem::canonical(disc_.Folder()).string());
  EXPECT_TRUE(menu_->Running());
}

// A menu that is one picture with regions: the area clicked starts the
// program it names, and only that one.
TEST_F(LinkTest, AMapAreaStartsTheProgramItNames) {
  ASSERT_NO_FATAL_FAILURE(WriteCorpusPicture("menu.bmp"));
  for (const char* program : {"readme.exe", "install.exe"}) {
    const std::string marker = disc_.Path(std::string(program) + ".ran");
    disc_.Write(program, "#!/bin/sh\ntouch '" + marker + "'\n");
    ASSERT_EQ(::chmod(disc_.Path(program).c_str(), 0755), 0);
  }
  disc_.Write("tolv.htm",
              "<html><body><p>Choose</p><img src=\"menu.bmp\" usemap=\"#menu\" border=0>"
              "<map name=\"menu\"><area shape=rect coords=\"0,0,60,63\" href=\"readme.exe\">"
              "<area shape=circle coords=\"95,32,20\" href=\"install.exe\"></map>"
              "</body></html>");
  ASSERT_NO_FATAL_FAILURE(StartMenu());

  ASSERT_TRUE(ClickLink("install.exe"));
  EXPECT_TRUE(Eventually([&] { return std::filesystem::exists(disc_.Path("install.exe.ran")); }))
      << "the program of the area never ran";
  EXPECT_FALSE(std::filesystem::exists(disc_.Path("readme.exe.ran")));
  EXPECT_TRUE(menu_->Running());
}

// What a clipboard link leaves on the clipboard, answered with a key of the
// question box. Before the click another program owns the clipboard with
// kOldText.
constexpr char kOldText[] = "Old text from another program";

struct ClipboardLinkCase {
  const char* what;
  const char* address;   // as the page holds it: bytes of the ANSI code page
  const char* answer;    // key pressed in the question box
  const char* expected;  // the clipboard's UTF-8 text afterwards
};

void PrintTo(const ClipboardLinkCase& c, std::ostream* os) { *os << c.what; }

class ClipboardLinkTest : public LiveMenuTest,
                          public ::testing::WithParamInterface<ClipboardLinkCase> {};

TEST_P(ClipboardLinkTest, TheAnswerDecidesWhatTheClipboardHolds) {
  const ClipboardLinkCase& c = GetParam();
  disc_.Write("tolv.htm", std::string("<html><body><a href=\"") + c.address +
                              "\">Copy the serial number</a></body></html>");
  gui::ClipboardPeer other(kOldText, gui::ClipboardPeer::Manager::Absent);
  ASSERT_EQ(other.Problem(), "");
  ASSERT_NO_FATAL_FAILURE(StartMenu());
  const std::string address = c.address;

  ASSERT_TRUE(ClickLink(address));
  ASSERT_NO_FATAL_FAILURE(AnswerQuestion(c.answer));

  // The second question comes only after the first answer was acted on.
  ASSERT_TRUE(ClickLink(address));
  unsigned long again = menu_->FindDialog("Question");
  ASSERT_NE(again, 0ul) << "no question box came the second time"
                        << (menu_->FindDialog("Tolvane", 0) ? "; an error box shows" : "");
  EXPECT_EQ(gui::ClipboardText(), c.expected);
  EXPECT_EQ(other.OwnsClipboard(), std::string(c.expected) == kOldText)
      << "whether the menu took the clipboard";
  menu_->KeysTo(again, {"n"});
  EXPECT_TRUE(menu_->WaitUntilHidden(again));
  EXPECT_TRUE(menu_->Running());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClipboardLinkTest,
    ::testing::Values(
        ClipboardLinkCase{"Y presses Yes", "clipboard:Serial 1234-ABCD", "y", "Serial 1234-ABCD"},
        ClipboardLinkCase{"Return presses Yes, the default button", "clipboard:Serial 1234-ABCD",
                          "Return", "Serial 1234-ABCD"},
        ClipboardLinkCase{"N presses No", "clipboard:Serial 1234-ABCD", "n", kOldText},
        ClipboardLinkCase{"Escape answers No", "clipboard:Serial 1234-ABCD", "Escape", kOldText},
        ClipboardLinkCase{"the scheme in capitals; the text keeps its case",
                          "CLIPBOARD:Keeps Its Case", "y", "Keeps Its Case"},
        ClipboardLinkCase{"text of the page's code page arrives as Unicode",
                          "clipboard:Gr\xFC\xDF"
                          "e, 5\x80",
                          "y",
                          "Gr\xC3\xBC\xC3\x9F"
                          "e, 5\xE2\x82\xAC"},
        ClipboardLinkCase{"nothing after the colon copies nothing", "clipboard:", "y", kOldText}),
    [](const ::testing::TestParamInfo<ClipboardLinkCase>& info) {
      return gui::TestNameOf(info.param.what);
    });

}  // namespace
