// Start-up: the settings file, the window it gives, and the start page.
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "tests/support/MenuFixture.h"
#include "tests/support/ShownText.h"

using testing_support::MenuFixture;

namespace {

// These tests write settings and pages to disc_, call Start(), and compare the resulting window
// with what the settings ask for. Outer() gives the window's place on a screen fixed at 1024 by
// 768, while captions, colours and borders are read from the form. A value that is missing or
// unreadable leaves a usable default, and several tests pin down which one. The colour table at
// the end calls the parser directly, with no window.
class SettingsTest : public MenuFixture {
 protected:
  // The base set-up runs first, and the screen has to be set before Start(), which places the
  // window on it.
  void SetUp() override {
    MenuFixture::SetUp();
    // The places expected below are worked out for this screen.
    system_->screen = {1024, 768};
  }
  // This is the whole window as its host holds it, frame included, not the client area.
  plat::TRect Outer(TfmMain& form) { return system_->HostOf(form).outer; }
};

TEST_F(SettingsTest, WithoutSettingsTheDesignStaysAndTheWindowIsCentred) {
  TfmMain* form = &Start();
  // The design size is 592 by 416, which gives left 216 and top 176.
  EXPECT_EQ(Outer(*form), plat::TRect::FromSize((1024 - 592) / 2, (768 - 416) / 2, 592, 416));
  EXPECT_EQ(form->Caption(), "Tolvane");
  EXPECT_EQ(form->pageView1.BorderStyle(), THTMLBorderStyle::htSingle);
  EXPECT_EQ(plat::Application().Title(), "Tolvane");
  EXPECT_TRUE(form->Panel2.Visible());
  EXPECT_EQ(form->Color(), plat::clWindow);
}

TEST_F(SettingsTest, AFileWithoutMainFormCentresAndDropsTheBorder) {
  disc_.Write("tolv.ini", "[Lang]\nClose=Sulje\n");
  TfmMain* form = &Start();
  EXPECT_EQ(Outer(*form), plat::TRect::FromSize(216, 176, 592, 416));
  // Here the border goes, while with no settings file at all it stays htSingle: a file without the
  // section is not the same as no file.
  EXPECT_EQ(form->pageView1.BorderStyle(), THTMLBorderStyle::htNone);
  EXPECT_EQ(form->btClose.Caption(), "Sulje");
  EXPECT_EQ(plat::Application().Title(), "Tolvane");
}

TEST_F(SettingsTest, TheSubFolderFileWinsAndTheOtherIsNotRead) {
  // The outer file sets a width that the inner one lacks, so any merging of the two would show as
  // 300.
  disc_.Write("tolv.ini", "[MainForm]\nWidth=300\nCaption=Outer\n");
  disc_.Write("tolv/tolv.ini", "[MainForm]\nCaption=Inner\n");
  TfmMain* form = &Start();
  EXPECT_EQ(form->Caption(), "Inner");
  EXPECT_EQ(plat::Application().Title(), "Inner");
  // Width is missing in the file read: the window keeps its design width.
  EXPECT_EQ(Outer(*form).Width(), 592);
}

TEST_F(SettingsTest, SizePositionAndColoursApply) {
  // Numbers may be hexadecimal in either form: $10 gives left 16 and 0x20 gives top 32.
  disc_.Write("tolv.ini",
              "[MainForm]\nWidth=50\nHeight=320\nCenter=0\nLeft=$10\nTop=0x20\n"
              "Color=255,0,0\nFontColor=clNavy\nLinkColor=0,128,0\nOverLinkColor=bogus\n"
              "TextBorder=1\nShowHints=1\nShowPanel=0\n"
              "[Lang]\nQuestion=Kysymys\nClipboard=Kopioi?\n");
  TfmMain* form = &Start();
  // The minimum outer width is 200.
  EXPECT_EQ(Outer(*form), plat::TRect::FromSize(16, 32, 200, 320));
  EXPECT_EQ(form->Color(), plat::Rgb(255, 0, 0));
  EXPECT_EQ(form->pageView1.DefBackground(), plat::Rgb(255, 0, 0));
  EXPECT_EQ(form->pageView1.DefFontColor(), plat::clNavy);
  EXPECT_EQ(form->pageView1.DefHotSpotColor(), plat::Rgb(0, 128, 0));
  EXPECT_EQ(form->pageView1.DefOverLinkColor(), plat::clBlue);  // unreadable: unchanged
  EXPECT_EQ(form->pageView1.BorderStyle(), THTMLBorderStyle::htSingle);
  EXPECT_TRUE(form->pageView1.ShowHint());
  EXPECT_FALSE(form->Panel2.Visible());
  EXPECT_EQ(form->QuestionCaption, "Kysymys");
  EXPECT_EQ(form->ClipboardQuestion, "Kopioi?");
  // Without the bottom panel the viewer's panel takes the whole client area.
  EXPECT_EQ(form->Panel1.BoundsRect(), form->ClientRect());
}

TEST_F(SettingsTest, CenterOffWithoutLeftAndTopKeepsTheCentredPlace) {
  // Turning centring off does not move the window to 0,0. Each missing coordinate keeps the
  // centred value: (1024 - 400) / 2 = 312 and (768 - 300) / 2 = 234.
  disc_.Write("tolv.ini", "[MainForm]\nWidth=400\nHeight=300\nCenter=0\n");
  TfmMain* form = &Start();
  EXPECT_EQ(Outer(*form), plat::TRect::FromSize(312, 234, 400, 300));
}

TEST_F(SettingsTest, AWindowLargerThanTheScreenGetsANegativePosition) {
  // The odd width makes the rounding visible: -77 / 2 gives -38, where rounding down would give
  // -39.
  disc_.Write("tolv.ini", "[MainForm]\nWidth=1101\nHeight=800\n");
  TfmMain* form = &Start();
  // (1024 - 1101) / 2 and (768 - 800) / 2, rounded toward zero.
  EXPECT_EQ(Outer(*form), plat::TRect::FromSize(-38, -16, 1101, 800));
}

TEST_F(SettingsTest, AnEmptyCaptionIsEmptyAndSoIsTheTitle) {
  // A key with an empty value counts as set; only a missing key leaves the name "Tolvane".
  disc_.Write("tolv.ini", "[MainForm]\nCaption=\n");
  TfmMain* form = &Start();
  EXPECT_EQ(form->Caption(), "");
  EXPECT_EQ(plat::Application().Title(), "");
  EXPECT_EQ(system_->HostOf(*form).caption, "");
}

TEST_F(SettingsTest, ThePageIsFoundInTheSubFolder) {
  disc_.Write("tolv/tolv.htm", "<p>in the sub-folder</p>");
  TfmMain* form = &Start();
  EXPECT_EQ(form->pageView1.DocumentFileName(), disc_.Path("tolv/tolv.htm"));
  EXPECT_EQ(testing_support::ShownText(form->pageView1), "in the sub-folder");
}

TEST_F(SettingsTest, AMissingStartPageShowsTheNotFoundText) {
  TfmMain* form = &Start();
  // With no page loaded the file name stays empty, though the viewer shows a text.
  EXPECT_EQ(form->pageView1.DocumentFileName(), "");
  EXPECT_EQ(testing_support::ShownText(form->pageView1), "Error: File not found.");
  EXPECT_TRUE(system_->boxes.empty());
}

TEST_F(SettingsTest, NamesWrittenInOtherLetterCaseAreFound) {
  // Folder, file, section and key all differ in case from the names used elsewhere, so each lookup
  // has to ignore case by itself.
  disc_.Write("TOLV/Tolv.INI", "[mainform]\ncaption=Case\n");
  disc_.Write("TOLV.HTM", "<p>upper</p>");
  TfmMain* form = &Start();
  EXPECT_EQ(form->Caption(), "Case");
  EXPECT_EQ(testing_support::ShownText(form->pageView1), "upper");
}

// Settings files made by accident or malice still give a working window.
TEST_F(SettingsTest, BadSettingsFilesFallBack) {
  struct Case {
    const char* what;
    std::string content;
  };
  std::string binary;
  // As 37 is odd, the products run through all 256 byte values in every 256 steps (0, 37, 74 and
  // so on), zero bytes and line ends among them. The content is the same on each run.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 37) & 0xFF);
  const Case cases[] = {
      {"empty", ""},
      {"binary", binary},
      {"a 10,000-character caption",
       "[MainForm]\nCaption=" + std::string(10000, 'x') + "\nWidth=400\n"},
      {"numbers out of range",
       "[MainForm]\nWidth=99999999999\nHeight=-5\nLeft=abc\nColor=1,2,3,4,5\n"},
      {"one huge line", std::string(300000, '[')},
  };
  // Each round overwrites the settings file and starts the menu again. No start page is written,
  // so the not-found text is the proper outcome and shows that start-up reached the page step.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    disc_.Write("tolv.ini", c.content);
    TfmMain* form = &Start();
    plat::TRect outer = Outer(*form);
    // The smallest outer size is 200 by 100, which also catches the height of -5.
    EXPECT_GE(outer.Width(), 200);
    EXPECT_GE(outer.Height(), 100);
    // The long caption is cut: of its 10,000 characters at most 2047 may remain.
    EXPECT_LE(form->Caption().size(), 2047u);
    EXPECT_EQ(testing_support::ShownText(form->pageView1), "Error: File not found.");
  }
}

// The fallback is more than a value for total failure: it also supplies each single part of a
// colour that cannot be read.
struct ColorCase {
  const char* text;
  plat::TColor fallback;
  plat::TColor expected;
};

class ColorSettingTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorSettingTest, Reads) {
  const ColorCase& c = GetParam();
  EXPECT_EQ(TfmMain::ParseColorSetting(c.text, c.fallback), c.expected) << c.text;
}

// A lone number is the whole colour with red in the lowest byte, so $FF0000 is blue. With commas
// each part is read by itself and kept to one byte: 300 becomes 300 - 256 = 44. A missing or
// unreadable part comes from the fallback, so "1,$10,x" over 7,8,9 gives 1,16,9. A blank after a
// number spoils that part, and "255 ,0,128" takes red 5 from clWindow.
INSTANTIATE_TEST_SUITE_P(
    Forms, ColorSettingTest,
    ::testing::Values(ColorCase{"255,0,0", plat::clWindow, plat::Rgb(255, 0, 0)},
                      ColorCase{"128", plat::clWindow, 128},
                      ColorCase{"$FF0000", plat::clWindow, plat::clBlue},
                      ColorCase{"clred", plat::clWindow, plat::clRed},
                      ColorCase{"CLWINDOWTEXT", plat::clWhite, plat::clWindowText},
                      // clWindow's own bytes are red 5, green 0, blue 0.
                      ColorCase{"10,20", plat::clWindow, plat::Rgb(10, 0, 0)},
                      ColorCase{"10,20", plat::Rgb(1, 2, 3), plat::Rgb(10, 2, 3)},
                      ColorCase{"300,0,0", plat::clWindow, plat::Rgb(44, 0, 0)},
                      ColorCase{"nocolour", plat::clNavy, plat::clNavy},
                      ColorCase{"255, 0, 128", plat::clWindow, plat::Rgb(255, 0, 128)},
                      ColorCase{"255 ,0,128", plat::clWindow, plat::Rgb(5, 0, 128)},
                      ColorCase{",,", plat::Rgb(7, 8, 9), plat::Rgb(7, 8, 9)},
                      ColorCase{"1,$10,x", plat::Rgb(7, 8, 9), plat::Rgb(1, 16, 9)}));

}  // namespace
