// UTF-8 pages: converted at load to the first code page that holds their
// characters and shown in its character set, so the layout dump (which
// gives UTF-8 through each run's code page) shows the page's own text.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/core/FileText.h"
#include "tests/builder/PageHarness.h"
#include "tests/support/TempDisc.h"

using testing_support::JsonValue;

namespace {

struct Shown {
  std::string text;
  long long charset = -1;
};

// The text of the page's lines, joined by "|", and the character set of
// its first run.
Shown Show(const std::string& page) {
  testing_support::PageHarness harness;
  JsonValue dump = harness.Show(page);
  Shown shown;
  for (const JsonValue& block : dump["blocks"].Items()) {
    if (!block.Has("lines")) continue;
    for (const JsonValue& line : block["lines"].Items()) {
      if (!shown.text.empty()) shown.text += "|";
      shown.text += line["text"].Str();
    }
    if (shown.charset < 0 && block.Has("runs") && block["runs"].size() > 0)
      shown.charset = block["runs"][0]["charset"].Int();
  }
  return shown;
}

const std::string kMeta =
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";

struct Utf8Case {
  const char* name;
  std::string page;
  std::string text;
  long long charset;
};

class Utf8Pages : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Pages, ShowInTheCodePageThatHoldsThem) {
  const Shown shown = Show(GetParam().page);
  EXPECT_EQ(shown.text, GetParam().text);
  EXPECT_EQ(shown.charset, GetParam().charset);
}

// Charsets: 1 the viewer's default (code page 1252), 238 Central European,
// 204 Cyrillic, 161 Greek, 162 Turkish.
INSTANTIATE_TEST_SUITE_P(
    Scripts, Utf8Pages,
    ::testing::Values(
        Utf8Case{"Latin", kMeta + "<p>Gr\xC3\xBC\xC3\x9F" "e, caf\xC3\xA9 \xE2\x82\xAC" "5",
                 "Gr\xC3\xBC\xC3\x9F" "e, caf\xC3\xA9 \xE2\x82\xAC" "5", 1},
        Utf8Case{"CentralEuropean", kMeta + "<p>P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD",
                 "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD", 238},
        Utf8Case{"Cyrillic", kMeta + "<p>\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
                 "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", 204},
        Utf8Case{"Greek", kMeta + "<p>\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1",
                 "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1", 161},
        Utf8Case{"Turkish", kMeta + "<p>\xC4\x9F\xC4\xB1\xC5\x9F", "\xC4\x9F\xC4\xB1\xC5\x9F", 162},
        // Greek holds three of the five letters, Cyrillic two: Greek wins,
        // the Cyrillic letters are lost.
        Utf8Case{"MixedScripts", kMeta + "<p>\xD0\x96\xD0\x96 \xCE\xB1\xCE\xB2\xCE\xB3",
                 "?? \xCE\xB1\xCE\xB2\xCE\xB3", 161},
        // Characters no code page holds become '?' in the best one.
        Utf8Case{"NoCodePage", kMeta + "<p>caf\xC3\xA9 \xE6\x97\xA5\xF0\x9F\x98\x80", "caf\xC3\xA9 ??",
                 1},
        Utf8Case{"ByteOrderMark", "\xEF\xBB\xBF<p>\xD0\x96", "\xD0\x96", 204},
        Utf8Case{"ShortMeta", "<meta charset=\"UTF-8\"><p>\xD0\x96", "\xD0\x96", 204},
        // No declaration: the bytes are code page 1252 as always.
        Utf8Case{"Undeclared", "<p>caf\xC3\xA9", "caf\xC3\x83\xC2\xA9", 1},
        // A declaration inside a comment is no declaration.
        Utf8Case{"CommentedOut", "<!-- <meta charset=utf-8> --><p>caf\xC3\xA9",
                 "caf\xC3\x83\xC2\xA9", 1},
        // Declarations the lexer reads although their bytes do not say
        // "utf-8" plainly: an entity or a line end inside quotes, a ">"
        // inside quotes, a comment inside the tag.
        Utf8Case{"BareValue", "<meta charset=utf-8><p>\xD0\x96", "\xD0\x96", 204},
        Utf8Case{"EntityInQuotes", "<meta charset=\"&#117;tf-8\"><p>\xD0\x96", "\xD0\x96", 204},
        Utf8Case{"LineEndInQuotes", "<META CHARSET='ut\r\nf-8'><p>\xD0\x96", "\xD0\x96", 204},
        Utf8Case{"CloseInQuotes",
                 "<meta content=\"a>b; charset=utf-8\" http-equiv=Content-Type><p>\xD0\x96",
                 "\xD0\x96", 204},
        Utf8Case{"CommentInTag", "<meta <!-- > --> charset=utf-8><p>\xD0\x96", "\xD0\x96", 204},
        // "utf-8" in the text, or in another tag, declares nothing.
        Utf8Case{"Utf8OnlyInText",
                 "<meta http-equiv=Content-Type content=text/html><p class=utf-8>utf-8 caf\xC3\xA9",
                 "utf-8 caf\xC3\x83\xC2\xA9", 1},
        // A page saved in 1252 under a copied UTF-8 META keeps its bytes.
        Utf8Case{"NotValidUtf8", kMeta + "<p>Gr\xFC\xDF" "e", "Gr\xC3\xBC\xC3\x9F" "e", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The next page without a declaration is read in the viewer's own code
// page again.
TEST(Utf8PagesThenOthers, TheCodePageGoesWithThePage) {
  testing_support::PageHarness harness;
  harness.Show(kMeta + "<p>\xD0\x96");
  EXPECT_EQ(harness.View().PageCodePage(), 1251);
  harness.Show("<p>\xE9");
  EXPECT_EQ(harness.View().PageCodePage(), 1252);
  EXPECT_FALSE(harness.View().PageEncoding().Converted);
}

// A page file large enough to be read in place gives the same page as its
// text given to the viewer, whether it is shown as it stands or converted.
TEST(LargePageFiles, ShowAsTheSameTextGivenInMemory) {
  std::string paragraphs;
  while (paragraphs.size() <= plat::kMappedTextFrom) paragraphs += "<p>caf\xE9 et cr\xE8me\n";
  std::string utf8;
  while (utf8.size() <= plat::kMappedTextFrom) utf8 += "<p>\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\n";
  testing_support::TempDisc disc;
  for (const auto& [name, page, converted] :
       {std::tuple{"plain.htm", paragraphs, false}, std::tuple{"utf8.htm", kMeta + utf8, true}}) {
    const std::string path = disc.Write(name, page);
    std::string fromFile, fromText;
    int fileCodePage = 0, textCodePage = 0;
    {
      testing_support::PageHarness harness;
      harness.View().OpenDocument(path);
      EXPECT_EQ(harness.View().PageEncoding().Converted, converted) << name;
      fileCodePage = harness.View().PageCodePage();
      fromFile = harness.DumpText();
    }
    {
      testing_support::PageHarness harness;
      harness.Show(page, path);
      textCodePage = harness.View().PageCodePage();
      fromText = harness.DumpText();
    }
    EXPECT_EQ(fileCodePage, textCodePage) << name;
    EXPECT_EQ(fromFile, fromText) << name;
  }
}

}  // namespace
