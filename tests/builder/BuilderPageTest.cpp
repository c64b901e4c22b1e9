// What a page tells the viewer besides its text: BODY colours and margins,
// TITLE, BASE, META (the handler and the character set), SCRIPT bodies for
// the script handler, BGSOUND requests and include comments.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/builder/PageHarness.h"

using testing_support::BlockWith;
using testing_support::JsonValue;
using testing_support::PageHarness;
using testing_support::RunOf;

namespace {

// Each attribute gets its own colour, so swapped ones would show: yellow reads as #ffff00, lime as
// #00ff00, aqua as #00ffff. The olink value arrives as hoverColor, and hoverLinks is on for this
// page, while the pages without olink in the tests below leave it off.
TEST(Body, ColoursAndMarginsApply) {
  PageHarness harness;
  JsonValue dump = harness.Show(
      "<body bgcolor=\"#102030\" text=yellow link=lime vlink=red olink=aqua marginwidth=50 "
      "marginheight=30>x <a href=l>y</a>");
  const JsonValue& page = dump["page"];
  EXPECT_EQ(page["background"].Str(), "#102030");
  EXPECT_EQ(page["textColor"].Str(), "#ffff00");
  EXPECT_EQ(page["linkColor"].Str(), "#00ff00");
  EXPECT_EQ(page["visitedColor"].Str(), "#ff0000");
  EXPECT_EQ(page["hoverColor"].Str(), "#00ffff");
  EXPECT_TRUE(page["hoverLinks"].Bool());
  EXPECT_EQ(page["sideMargin"].Int(), 50);
  EXPECT_EQ(page["topMargin"].Int(), 30);
  // The colours must also reach the runs, not just the page record: plain text takes the BODY text
  // colour and link text the BODY link colour.
  EXPECT_EQ(RunOf(dump, "x")["color"].Str(), "#ffff00");
  EXPECT_EQ(RunOf(dump, "y")["color"].Str(), "#00ff00");
  // The page starts at the margins.
  const JsonValue& block = BlockWith(dump, "x");
  EXPECT_EQ(block["top"].Int(), 30);
  EXPECT_EQ(block["lines"][0]["left"].Int(), 50);
}

// 500 is cut to 200 and -5 raised to 0. Both pages go through one harness on purpose: the second
// has no BODY, so 10 and 5 come back only if the first page's margins were dropped.
TEST(Body, MarginsAreLimitedAndTheNextPageGetsTheViewersAgain) {
  PageHarness harness;
  JsonValue dump = harness.Show("<body marginwidth=500 marginheight=-5>x");
  EXPECT_EQ(dump["page"]["sideMargin"].Int(), 200);
  EXPECT_EQ(dump["page"]["topMargin"].Int(), 0);
  dump = harness.Show("x");
  EXPECT_EQ(dump["page"]["sideMargin"].Int(), 10);
  EXPECT_EQ(dump["page"]["topMargin"].Int(), 5);
}

TEST(Body, UnreadableColoursAndALateBodyChangeNothing) {
  PageHarness harness;
  // The page without BODY supplies the expected values, so this test holds whatever the viewer's
  // default colours are.
  JsonValue plain = harness.Show("x");
  // The first page has colours that cannot be read: an unknown word, bad hex digits and an empty
  // value. The second has good colours, but its BODY comes after a paragraph has begun, which is
  // too late for them to count.
  for (const char* page :
       {"<body bgcolor=nonsense text=\"#12zz\" link=>x", "<p>x<body bgcolor=red text=red>"}) {
    JsonValue dump = harness.Show(page);
    EXPECT_EQ(dump["page"]["background"].Str(), plain["page"]["background"].Str()) << page;
    EXPECT_EQ(dump["page"]["textColor"].Str(), plain["page"]["textColor"].Str()) << page;
    EXPECT_EQ(dump["page"]["linkColor"].Str(), plain["page"]["linkColor"].Str()) << page;
    EXPECT_EQ(RunOf(dump, "x")["color"].Str(), RunOf(plain, "x")["color"].Str()) << page;
    EXPECT_FALSE(dump["page"]["hoverLinks"].Bool()) << page;
  }
}

// The name is kept just as the page wrote it, still relative.
TEST(Body, BackgroundImageNameIsKept) {
  PageHarness harness;
  JsonValue dump = harness.Show("<body background=\"tile.gif\">x");
  EXPECT_EQ(dump["page"]["backImage"].Str(), "tile.gif");
}

struct HeadCase {
  const char* name;
  const char* page;
  const char* title;
  const char* base;
  const char* baseTarget;
};

std::ostream& operator<<(std::ostream& out, const HeadCase& c) { return out << c.name; }

class HeadElements : public ::testing::TestWithParam<HeadCase> {};

// The same title and base are read twice, from the dump and from the view's own accessors, so the
// two cannot drift apart unnoticed.
TEST_P(HeadElements, TitleAndBase) {
  const HeadCase& c = GetParam();
  PageHarness harness;
  JsonValue dump = harness.Show(c.page);
  EXPECT_EQ(dump["page"]["title"].Str(), c.title);
  EXPECT_EQ(dump["page"]["base"].Str(), c.base);
  EXPECT_EQ(dump["page"]["baseTarget"].Str(), c.baseTarget);
  EXPECT_EQ(harness.View().PageTitle(), c.title);
  EXPECT_EQ(harness.View().PageBase(), c.base);
}

// An empty string means the page gave no such value. In the first title two spaces become one, the
// line end becomes a space and the entity becomes an ampersand. In TitleEndsAtAnyTag the B tag
// closes the title, so the b after it is not added.
const HeadCase kHeadCases[] = {
    // White space in the title folds as in text; entities are decoded.
    {"Title", "<title>My  &amp;\npage</title>x", "My & page", "", ""},
    {"LastTitleWins", "<title>a</title><title>b</title>x", "b", "", ""},
    {"TitleEndsAtAnyTag", "<title>a<b>b</b></title>x", "a", "", ""},
    {"Base", "<base href=\"http://h/d/\" target=main>x", "", "http://h/d/", "main"},
    {"LaterBaseAttributesWin", "<base href=a href=b>x", "", "b", ""},
    {"TitleWithoutText", "<title></title>x", "", "", ""},
};

// The case name becomes part of the test's name, so it must be unique in its table and hold only
// letters and digits; googletest rejects others.
INSTANTIATE_TEST_SUITE_P(Pages, HeadElements, ::testing::ValuesIn(kHeadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The harness is shared by both pages, because a fresh one would have no old title or base to
// carry over.
TEST(Head, TheNextPageStartsWithoutTitleOrBase) {
  PageHarness harness;
  harness.Show("<title>t</title><base href=b>x");
  JsonValue dump = harness.Show("y");
  EXPECT_EQ(dump["page"]["title"].Str(), "");
  EXPECT_EQ(dump["page"]["base"].Str(), "");
}

// The handler is called once per META in page order, and an attribute the tag lacks arrives as an
// empty string. It stores into locals by reference, so these must live as long as pages are being
// shown.
TEST(Meta, EveryMetaReachesTheHandler) {
  PageHarness harness;
  std::vector<std::tuple<std::string, std::string, std::string>> metas;
  TPageView* sender = nullptr;
  harness.View().OnMeta = [&](TPageView* s, const std::string& httpEq, const std::string& name,
                              const std::string& content) {
    sender = s;
    metas.emplace_back(httpEq, name, content);
  };
  harness.Show("<meta name=author content=\"A. U. Thor\"><meta http-equiv=Expires>x");
  std::vector<std::tuple<std::string, std::string, std::string>> expected = {
      {"", "author", "A. U. Thor"}, {"Expires", "", ""}};
  EXPECT_EQ(metas, expected);
  EXPECT_EQ(sender, &harness.View());
}

struct CharsetCase {
  const char* name;
  const char* page;
  const char* word;  // UTF-8
  int charset;
};

std::ostream& operator<<(std::ostream& out, const CharsetCase& c) { return out << c.name; }

class MetaCharset : public ::testing::TestWithParam<CharsetCase> {};

// Finding the block by its decoded word checks the conversion of the byte, and the run's charset
// checks the font. Run 0 is enough because the word is the only text of its block in each case.
TEST_P(MetaCharset, TextTakesTheCharacterSet) {
  const CharsetCase& c = GetParam();
  PageHarness harness;
  JsonValue dump = harness.Show(c.page);
  const JsonValue& block = BlockWith(dump, c.word);
  EXPECT_EQ(block["runs"][0]["charset"].Int(), c.charset);
}

// The pages hold the raw byte and the words its UTF-8 form: E1 must become CE B1 under
// windows-1253, D0 B1 under windows-1251 and C3 A1 when no set is taken. Keep the byte at the end
// of its literal, since a hex escape also swallows any hex digits that follow it.
const CharsetCase kCharsetCases[] = {
    // Byte E1 is alpha in the Greek code page, a-acute in Western.
    {"Greek",
     "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1253\"></head>"
     "<body>\xE1",
     "\xCE\xB1", 161},
    {"LetterCaseOfTheHeaderDoesNotMatter",
     "<meta http-equiv=CONTENT-TYPE content=\"text/html; charset=windows-1251\"><p>\xE1",
     "\xD0\xB1", 204},
    {"UnknownSetKeepsTheDefault",
     "<meta http-equiv=Content-Type content=\"text/html; charset=klingon\"><p>\xE1", "\xC3\xA1", 1},
    {"OtherHeadersDoNothing", "<meta http-equiv=Refresh content=\"charset=windows-1253\"><p>\xE1",
     "\xC3\xA1", 1},
    // Fonts pushed after the META copy the set.
    {"LaterFontsCopyIt",
     "<meta http-equiv=Content-Type content=\"charset=windows-1253\"><p><b><font size=5>\xE1",
     "\xCE\xB1", 161},
};

INSTANTIATE_TEST_SUITE_P(Pages, MetaCharset, ::testing::ValuesIn(kCharsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScriptCall {
  std::string name, language, script;
  bool operator==(const ScriptCall&) const = default;
};

// The script is printed with its control characters escaped, so a failure shows whether a line
// ended in CR LF or LF alone.
std::ostream& operator<<(std::ostream& out, const ScriptCall& c) {
  return out << "{" << c.name << ", " << c.language << ", " << ::testing::PrintToString(c.script)
             << "}";
}

// Two calls are expected, one per SCRIPT, with empty strings for the missing name and language.
// None of the script may leak into the page, so the text on either side joins to "ab".
TEST(Script, TheBodyGoesToTheHandlerWithCrLfLineEnds) {
  PageHarness harness;
  std::vector<ScriptCall> calls;
  harness.View().SetOnScript([&](TPageView*, const std::string& name, const std::string& language,
                                 const std::string& script) {
    calls.push_back({name, language, script});
  });
  JsonValue dump = harness.Show(
      "a<script language=\"JavaScript\" name=s1>line1\nline2\r\n<!-- x </style> -->\n</script>b"
      "<script>unended\n");
  std::vector<ScriptCall> expected = {
      // Line ends of any kind become CR LF; a comment opener and a style end
      // tag are script text.
      {"s1", "JavaScript", "line1\r\nline2\r\n<!-- x </style> -->\r\n"},
      // The end of the page ends a script too.
      {"", "", "unended\r\n"}};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(BlockWith(dump, "a")["text"].Str(), "ab");
}

// What ends a script depends on whether a handler is set. Here none is, so the STYLE end tag
// closes the body: x is dropped and b is page text again. With a handler the same tag is script
// text, as the test above shows.
TEST(Script, WithoutAHandlerAStyleEndTagEndsTheBody) {
  PageHarness harness;
  JsonValue dump = harness.Show("a<script>x</style>b");
  EXPECT_EQ(BlockWith(dump, "a")["text"].Str(), "ab");
}

struct SoundCall {
  std::string src;
  int loop;
  bool terminate;
  bool operator==(const SoundCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SoundCall& c) {
  return out << "{" << c.src << ", " << c.loop << ", " << c.terminate << "}";
}

// The first call, with an empty name and terminate set, comes before the page's own sounds. A
// missing loop counts as 1, -1 is passed on unchanged, and the BGSOUND without src makes no
// request, so three tags give two sounds.
TEST(Sound, BackgroundSoundsAreRequestedAfterTheStopOfTheOldOne) {
  PageHarness harness;
  std::vector<SoundCall> calls;
  harness.View().OnSoundRequest = [&](TPageView*, const std::string& src, int loop,
                                      bool terminate) {
    calls.push_back({src, loop, terminate});
  };
  harness.Show("<bgsound src=\"s.wav\"><bgsound src=t.mid loop=-1><bgsound loop=3>x");
  std::vector<SoundCall> expected = {{"", 0, true}, {"s.wav", 1, false}, {"t.mid", -1, false}};
  EXPECT_EQ(calls, expected);
}

// The handler answers through its text parameter, and what it puts there is read as HTML: the
// inserted b is bold and c after it is not. For "other" it leaves text alone, so nothing comes
// between c and d.
TEST(Include, TheHandlersTextIsBuiltInPlaceOfTheComment) {
  PageHarness harness;
  std::vector<std::string> commands;
  std::vector<std::vector<std::string>> params;
  TPageView* sender = nullptr;
  harness.View().OnInclude = [&](TPageView* s, const std::string& command,
                                 std::vector<std::string> p, std::string& text) {
    sender = s;
    commands.push_back(command);
    params.push_back(std::move(p));
    if (command == "insert") text = "<b>b</b>";
  };
  JsonValue dump = harness.Show("a<!--#insert file=\"x.htm\" -->c<!--#other-->d");
  EXPECT_EQ(BlockWith(dump, "a")["text"].Str(), "abcd");
  EXPECT_EQ(RunOf(dump, "b")["bold"].Bool(), true);
  EXPECT_EQ(RunOf(dump, "c")["bold"].Bool(), false);
  EXPECT_EQ(commands, (std::vector<std::string>{"insert", "other"}));
  // The parameter's name arrives in upper case, while its value keeps its letter case and its
  // quotes.
  EXPECT_EQ(params[0], (std::vector<std::string>{"FILE=\"x.htm\""}));
  EXPECT_EQ(sender, &harness.View());
}

TEST(Include, WithoutAHandlerTheCommentIsAComment) {
  PageHarness harness;
  JsonValue dump = harness.Show("a<!--#insert file=\"x.htm\" -->c");
  EXPECT_EQ(BlockWith(dump, "a")["text"].Str(), "ac");
}

}  // namespace
