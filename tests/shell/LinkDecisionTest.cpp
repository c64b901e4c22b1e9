// The menu's decision for a link, from its address alone, and the settings
// values it cannot read: the pieces the disc checker shares with the menu.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/IniFile.h"
#include "shell/LinkDispatch.h"
#include "shell/SettingsValues.h"

namespace {

std::string Decided(const std::string& address) {
  const TLinkAction a = DecideLinkAction(address);
  const char* kinds[] = {"clipboard", "system", "page", "here", "open"};
  std::string out = kinds[static_cast<int>(a.Kind)];
  if (!a.Text.empty()) out += " " + a.Text;
  if (!a.Anchor.empty()) out += " " + a.Anchor;
  return out;
}

TEST(LinkDecision, OrderOfTheRules) {
  struct Case {
    const char* address;
    const char* decided;
  };
  const Case cases[] = {
      {"clipboard:KEY-1", "clipboard KEY-1"},
      {"CLIPBOARD:a.htm", "clipboard a.htm"},  // before the page rule
      {"clipboard:", "clipboard"},
      {"http://example.org/a.htm", "system http://example.org/a.htm"},
      {"MailTo:me@example.org", "system MailTo:me@example.org"},
      // Only http:// goes to the system; other addresses holding .htm are
      // pages the menu looks for on the disc.
      {"https://example.org/a.htm", "page https://example.org/a.htm"},
      {"https://example.org/", "open https://example.org/"},
      {"more.htm#prices", "page more.htm #prices"},
      {"MORE.HTML", "page MORE.HTML"},
      {"setup.htm.exe", "page setup.htm.exe"},
      {"#top", "here #top"},
      {"#part.htm", "here #part.htm"},
      {"setup.exe", "open setup.exe"},
      {"", "open"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decided(c.address), c.decided) << c.address;
}

TEST(SettingProblems, UnreadableValuesWithTheirLines) {
  const plat::TIniFile ini = plat::TIniFile::FromText(
      "; menu\n"
      "[MainForm]\n"
      "Width=600\n"
      "Height=tall\n"
      "Center=yes\n"
      "Left=$10\n"
      "Top=high\n"  // not read: Center falls back to 1
      "Color=clWindow\n"
      "FontColor=0x00FF00\n"
      "LinkColor=1,2\n"
      "OverLinkColor=blue\n"
      "TextBorder=\n"
      "Caption=12\n"
      "Width=bad\n"  // a repeated key: the first one counts
      "[Lang]\n"
      "Close=x\n");
  std::string found;
  for (const TSettingProblem& p : FindSettingProblems(ini))
    found += std::to_string(p.Line) + " " + p.Key + "=" + p.Value + "\n";
  EXPECT_EQ(found,
            "4 Height=tall\n"
            "5 Center=yes\n"
            "10 LinkColor=1,2\n"
            "11 OverLinkColor=blue\n"
            "12 TextBorder=\n");
  EXPECT_EQ(ini.LineOf("mainform", "WIDTH"), 3);
  EXPECT_EQ(ini.LineOf("Lang", "Close"), 16);
  EXPECT_EQ(ini.LineOf("Lang", "Question"), 0);
}

TEST(SettingProblems, LeftAndTopCountForAWindowThatIsNotCentred) {
  const plat::TIniFile ini =
      plat::TIniFile::FromText("[MainForm]\nCenter=0\nLeft=10px\nTop=20\n");
  const auto problems = FindSettingProblems(ini);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Key, "Left");
  EXPECT_EQ(problems[0].Line, 3);
}

TEST(SettingProblems, ColourReadingKeepsTheFallbackPartsItCannotRead) {
  bool fellBack = false;
  // Blanks may stand before a number, not after it: "2 " keeps black's 0.
  EXPECT_EQ(ReadColorSetting(" 1, 2 , 3", plat::clBlack, &fellBack), plat::Rgb(1, 0, 3));
  EXPECT_TRUE(fellBack);
  EXPECT_EQ(ReadColorSetting("10,20,30", plat::Rgb(1, 2, 3), &fellBack), plat::Rgb(10, 20, 30));
  EXPECT_FALSE(fellBack);
  EXPECT_EQ(ReadColorSetting("10,x,30", plat::Rgb(1, 2, 3), &fellBack), plat::Rgb(10, 2, 30));
  EXPECT_TRUE(fellBack);
  EXPECT_EQ(ReadColorSetting("navy", plat::Rgb(1, 2, 3), &fellBack), plat::Rgb(1, 2, 3));
  EXPECT_TRUE(fellBack);
}

}  // namespace
