// Filling a text block: the white-space rules, no-break spaces, floats
// before the first word, font and link runs, CLEAR, and closing the buffer.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/RunStyle.h"
#include "markup/Attributes.h"
#include "tests/document/SectionTestSupport.h"

namespace {

using section_test::SectionTest;
using section_test::Shown;

// Tokens written as Shown writes buffers: '^' is the builder's no-break
// mark (5), '~' a no-break space (160).
std::string Raw(std::string_view shown) {
  std::string out;
  for (char c : shown) out += c == '^' ? '\x05' : c == '~' ? '\xA0' : c;
  return out;
}

class SectionContentTest : public SectionTest {
 protected:
  bool InLinkRuns(const TFontObj* run) const {
    return std::count(doc->LinkRuns.begin(), doc->LinkRuns.end(), run) == 1;
  }
};

TEST_F(SectionContentTest, WhiteSpaceRules) {
  struct Token {
    const char* text;
    bool noBreak;
  };
  const struct {
    const char* name;
    std::vector<Token> tokens;
    const char* stored;
  } cases[] = {
      {"a block starts without a space", {{" hello", false}}, "hello"},
      {"a lone space in an empty block", {{" ", false}}, ""},
      {"one space between two tokens", {{"a ", false}, {" b", false}}, "a b"},
      {"a space token after a space", {{"a ", false}, {" ", false}}, "a "},
      {"spaces inside a token stay", {{"a   b", false}}, "a   b"},
      {"a no-break space is no space", {{"a~", false}, {" b", false}}, "a~ b"},
      {"an empty token", {{"", false}, {"a", false}}, "a"},
      {"two marks make one no-break space", {{"x^^y", true}}, "x~y"},
      {"a mark after a word", {{"x", true}, {"^y", true}}, "x~y"},
      {"a mark after a space", {{"x ", true}, {"^y", true}}, "x y"},
      {"a mark after a no-break space", {{"x^", true}, {"^y", true}}, "x~y"},
      {"a mark at the start of the block", {{"^x", true}}, "x"},
      {"a lone mark in an empty block", {{"^", true}}, ""},
      {"a mark after a space in the token", {{"a ^b", true}}, "a b"},
      {"a mark before a space in the token", {{"a^ b", true}}, "a b"},
      {"a mark after ordinary text", {{"a", false}, {"^b", true}}, "a~b"},
      {"a lone mark after text", {{"a", false}, {"^", true}}, "a~"},
  };
  for (const auto& c : cases) {
    auto block = Block();
    for (const Token& t : c.tokens) Append(*block, Raw(t.text), t.noBreak);
    EXPECT_EQ(Shown(block->Text()), c.stored) << c.name;
    EXPECT_EQ(block->CharCount, static_cast<int>(block->Text().size())) << c.name;
    EXPECT_EQ(block->SourceMap().size(), block->Text().size()) << c.name;
  }
}

TEST_F(SectionContentTest, ADroppedCharacterTakesItsSourceIndexWithIt) {
  auto block = Block();
  block->AppendText(Token(" hello", 10), false);
  block->AppendText(Token(" world", 30), false);
  block->AppendText(Token(" ", 40), false);
  block->AppendText(Token(" x", 50), false);
  ASSERT_EQ(block->Text(), "hello world x");
  EXPECT_EQ(block->SourceMap(),
            (std::vector<int>{11, 12, 13, 14, 15, 30, 31, 32, 33, 34, 35, 40, 51}));
}

TEST_F(SectionContentTest, FloatingImagesAreNoTextBeforeTheFirstWord) {
  using Step = std::function<void(TSection&)>;
  auto leftFloat = [&](TSection& b) { Image(b, TImageAlign::Left, 20, 20); };
  auto rightFloat = [&](TSection& b) { Image(b, TImageAlign::Right, 20, 20); };
  auto nobrFloat = [&](TSection& b) { Image(b, TImageAlign::Left, 20, 20, 0, 0, true); };
  auto inlineImage = [&](TSection& b) { Image(b, TImageAlign::Bottom, 20, 20); };
  auto text = [&](const char* t, bool noBreak = false) {
    return Step([this, t, noBreak](TSection& b) { Append(b, Raw(t), noBreak); });
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
    const char* stored;
  } cases[] = {
      {"after a float", {leftFloat, text(" word")}, "#word"},
      {"after floats on both sides", {leftFloat, rightFloat, text(" word")}, "##word"},
      {"after a NOBR float", {nobrFloat, text(" word")}, "%word"},
      {"a no-break space after a float", {leftFloat, text("^word", true)}, "#word"},
      {"an inline image is text", {inlineImage, text(" word")}, "# word"},
      {"only before the first word", {leftFloat, text("a"), text(" b")}, "#a b"},
      {"a float after text", {text("a "), leftFloat, text(" b")}, "a # b"},
  };
  for (const auto& c : cases) {
    auto block = Block();
    for (const Step& step : c.steps) step(*block);
    EXPECT_EQ(Shown(block->Text()), c.stored) << c.name;
  }
}

TEST_F(SectionContentTest, EnsureNotEmptyGivesAnEmptyBlockOneSpace) {
  auto empty = Block(kAlignCenter);
  EXPECT_EQ(empty->EnsureNotEmpty(77, false), kAlignCenter);
  EXPECT_EQ(empty->Text(), " ");
  EXPECT_EQ(empty->SourceMap(), std::vector<int>{77});
  // Once there, the space takes the place of a leading space of the text.
  empty->AppendText(Token(" x", 80), false);
  EXPECT_EQ(empty->Text(), " x");

  auto full = Block(kAlignRight);
  Append(*full, "text");
  EXPECT_EQ(full->EnsureNotEmpty(90, true), kAlignRight);
  EXPECT_EQ(full->Text(), "text");

  // The space makes an empty line one line high.
  auto line = Block();
  line->EnsureNotEmpty(0, false);
  TSection* added = Add(std::move(line));
  LayOut(300);
  EXPECT_EQ(added->BlockHeight, CellHeight(Font()));
}

// Characters that follow each other on the page share one run of the
// position map, across appended tokens; each gap starts a run.
TEST_F(SectionContentTest, ThePositionMapKeepsRunsOfConsecutiveCharacters) {
  auto owned = Block();
  owned->AppendText(Token("abc", 100), false);
  owned->AppendText(Token("de", 103), false);
  owned->AppendText(Token(" fg", 200), false);
  owned->AppendChar('h', 203, false);  // goes on with the run
  owned->AppendChar('i', 150, false);  // a step back starts one
  owned->AppendChar('j', 150, false);  // and so does the same place again
  TSection* block = Add(std::move(owned));
  EXPECT_EQ(block->SourceMap(),
            (std::vector<int>{100, 101, 102, 103, 104, 200, 201, 202, 203, 150, 150}));
  ASSERT_EQ(block->PositionMap.size(), 4u);
  EXPECT_EQ(block->PositionMap[0].CharIndex, 0);
  EXPECT_EQ(block->PositionMap[0].SourceIndex, 100);
  EXPECT_EQ(block->PositionMap[1].CharIndex, 5);
  EXPECT_EQ(block->PositionMap[1].SourceIndex, 200);
  EXPECT_EQ(block->PositionMap[2].CharIndex, 9);
  EXPECT_EQ(block->PositionMap[3].CharIndex, 10);
  EXPECT_EQ(block->PositionMap[3].SourceIndex, 150);

  TSection* empty = Add(Block());
  EXPECT_TRUE(empty->PositionMap.empty());
}

// Long texts are compared with their run eight characters at a time: a
// step anywhere in or around a group of eight still starts a run, and the
// map gives back every position.
TEST_F(SectionContentTest, ThePositionMapOfALongTextFindsEveryStep) {
  for (int at : {1, 6, 7, 8, 9, 15, 16, 17, 24, 31, 39}) {
    SCOPED_TRACE("step at " + std::to_string(at));
    TokenObj token;
    std::vector<int> positions;
    for (int i = 0; i < 40; ++i) {
      int position = i < at ? 1000 + i : 5000 + i;  // a step forward at `at`
      if (i == 33) position = positions.back();     // and the same place twice
      positions.push_back(position);
      token.AddChar(static_cast<char>('a' + i % 26), position);
    }
    auto owned = Block();
    owned->AppendText(token, false);
    TSection* block = Add(std::move(owned));
    EXPECT_EQ(block->SourceMap(), positions);
    size_t runs = 0;
    for (size_t i = 0; i < positions.size(); ++i)
      if (i == 0 || positions[i] != positions[i - 1] + 1) ++runs;
    EXPECT_EQ(block->PositionMap.size(), runs);
  }
}

TEST_F(SectionContentTest, FontRunsReplaceAtTheSameIndexAndCarryTheLink) {
  TUrlTarget link("page.htm", "main");
  auto block = std::make_unique<TSection>(doc.get(), 0, Font(), &link, kAlignLeft);
  ASSERT_EQ(block->FontRuns.Count(), 1);
  EXPECT_TRUE(InLinkRuns(block->FontRuns[0]));

  // No character yet: the first run takes the font and keeps its link.
  block->BeginFontRun(doc.get(), Font(18));
  ASSERT_EQ(block->FontRuns.Count(), 1);
  EXPECT_EQ(block->FontRuns[0]->Font().SizeValue, 18);
  EXPECT_EQ(block->FontRuns[0]->Link(), link);

  Append(*block, "abc");
  block->BeginFontRun(doc.get(), Font(8));
  ASSERT_EQ(block->FontRuns.Count(), 2);
  TFontObj* second = block->FontRuns[1];
  EXPECT_EQ(second->StartIndex, 3);
  EXPECT_EQ(second->Font().SizeValue, 8);
  EXPECT_EQ(second->Link(), link);
  EXPECT_TRUE(InLinkRuns(second));
  EXPECT_EQ(doc->LinkRuns.size(), 2u);

  // A block going away takes its runs out of the document's lists.
  doc->HoverRun = second;
  block.reset();
  EXPECT_TRUE(doc->LinkRuns.empty());
  EXPECT_EQ(doc->HoverRun, nullptr);
}

TEST_F(SectionContentTest, LinkRunsStartAndEnd) {
  TUrlTarget link("a.htm", "");
  auto block = Block();
  Append(*block, "before ");
  block->BeginLinkRun(true, doc.get(), Font(), &link);
  TFontObj* linked = block->FontRuns.Last();
  EXPECT_EQ(linked->Link(), link);
  EXPECT_TRUE(InLinkRuns(linked));

  Append(*block, "link");
  block->BeginLinkRun(false, doc.get(), Font(), nullptr);
  TFontObj* after = block->FontRuns.Last();
  ASSERT_NE(after, linked);
  EXPECT_TRUE(after->Link().Address.empty());
  EXPECT_TRUE(after->Link().TargetFrame.empty());
  EXPECT_FALSE(InLinkRuns(after));

  // A link that ends before any of its text: the run it started is plain
  // again and no longer listed.
  Append(*block, " then ");
  block->BeginLinkRun(true, doc.get(), Font(), &link);
  TFontObj* unused = block->FontRuns.Last();
  EXPECT_TRUE(InLinkRuns(unused));
  block->BeginLinkRun(false, doc.get(), Font(), nullptr);
  EXPECT_EQ(block->FontRuns.Last(), unused);
  EXPECT_TRUE(unused->Link().Address.empty());
  EXPECT_FALSE(InLinkRuns(unused));

  // One link straight after another replaces the target of the same run
  // and lists it once.
  TUrlTarget other("b.htm", "side");
  block->BeginLinkRun(true, doc.get(), Font(), &link);
  block->BeginLinkRun(true, doc.get(), Font(), &other);
  EXPECT_EQ(block->FontRuns.Last()->Link(), other);
  EXPECT_TRUE(InLinkRuns(block->FontRuns.Last()));
  EXPECT_EQ(doc->LinkRuns.size(), 2u);
}

// A block's runs live in one array that moves as it grows and again when
// the block is finished; the document's link list and hover mark must still
// name the right runs afterwards.
TEST_F(SectionContentTest, LinkRunsAndTheHoverMarkFollowRunsThatMove) {
  TUrlTarget first("first.htm", "");
  TUrlTarget second("second.htm", "side");
  auto owned = std::make_unique<TSection>(doc.get(), 0, Font(), &first, kAlignLeft);
  // Sizes alternate, so every call starts a run: 40 runs, the array moves
  // several times. Runs 0-9 carry the first link, 20-29 the second.
  for (int k = 1; k < 40; ++k) {
    Append(*owned, "x");
    TMyFont font = Font(k % 2 ? 10 : 12);
    if (k == 10) owned->BeginLinkRun(false, doc.get(), font, nullptr);
    else if (k == 20) owned->BeginLinkRun(true, doc.get(), font, &second);
    else if (k == 30) owned->BeginLinkRun(false, doc.get(), font, nullptr);
    else owned->BeginFontRun(doc.get(), font);
  }
  Append(*owned, "x");
  ASSERT_EQ(owned->FontRuns.Count(), 40);
  auto linkedStarts = [&] {
    std::vector<std::pair<int, std::string>> starts;
    for (TFontObj* run : doc->LinkRuns) starts.emplace_back(run->StartIndex, run->Link().Address);
    return starts;
  };
  std::vector<std::pair<int, std::string>> expected;
  for (int k = 0; k < 10; ++k) expected.emplace_back(k, "first.htm");
  for (int k = 20; k < 30; ++k) expected.emplace_back(k, "second.htm");
  EXPECT_EQ(linkedStarts(), expected);

  doc->HoverRun = owned->FontRuns[25];
  TSection* block = Add(std::move(owned));  // finishing gives back spare room
  EXPECT_EQ(linkedStarts(), expected);
  ASSERT_NE(doc->HoverRun, nullptr);
  EXPECT_EQ(doc->HoverRun, block->FontRuns[25]);
  EXPECT_EQ(doc->HoverRun->Link(), second);
}

TEST_F(SectionContentTest, LinksAndFontsAreKeptOnceAndGoWithTheDocumentsBlocks) {
  TUrlTarget link("page.htm", "main");
  TSection* a = Add(std::make_unique<TSection>(doc.get(), 0, Font(), &link, kAlignLeft));
  TUrlTarget same("page.htm", "main");
  TSection* b = Add(std::make_unique<TSection>(doc.get(), 0, Font(), &same, kAlignLeft));
  TUrlTarget otherFrame("page.htm", "");
  Add(std::make_unique<TSection>(doc.get(), 0, Font(), &otherFrame, kAlignLeft));
  EXPECT_EQ(doc->FontTable.LinkCount(), 2);
  EXPECT_EQ(&a->FontRuns[0]->Link(), &b->FontRuns[0]->Link());
  EXPECT_EQ(&a->FontRuns[0]->Entry(), &b->FontRuns[0]->Entry());
  EXPECT_EQ(doc->LinkRuns.size(), 3u);

  doc->Reset();
  EXPECT_EQ(doc->FontTable.FontCount(), 0);
  EXPECT_EQ(doc->FontTable.LinkCount(), 0);
  EXPECT_TRUE(doc->LinkRuns.empty());
  // The next page measures its fonts afresh.
  const int64_t reads = TFontObj::MetricReads();
  TSection* next = Add(std::make_unique<TSection>(doc.get(), 0, Font(), &link, kAlignLeft));
  EXPECT_EQ(TFontObj::MetricReads(), reads + 1);
  EXPECT_EQ(next->FontRuns[0]->CellHeight(), CellHeight(Font()));
  EXPECT_EQ(next->FontRuns[0]->Link(), link);
}

TEST_F(SectionContentTest, RunsTakeTheBuildersStylesAndScriptShift) {
  TRunStyle builder;
  doc->Builder = &builder;
  builder.StyleFlags = plat::fsBold;
  builder.SubSup = 2;
  // A new block starts in normal position, with the styles in force.
  auto block = Block();
  EXPECT_EQ(builder.SubSup, 0);
  EXPECT_EQ(block->FontRuns[0]->Font().Style(), plat::fsBold);
  EXPECT_EQ(block->FontRuns[0]->Shift(), 0);

  const struct {
    const char* name;
    int sizeValue;
    uint8_t subSup;
    int runSizeValue;
  } cases[] = {
      {"subscript in body text", 12, 1, 9}, {"superscript in body text", 12, 2, 9},
      {"subscript in size 7", 36, 1, 27},   {"superscript of preformatted size 3 rounds", 10, 2, 8},
      {"back to normal", 12, 0, 12},
  };
  for (const auto& c : cases) {
    builder.SubSup = c.subSup;
    builder.StyleFlags = plat::fsItalic;
    Append(*block, "x");
    block->BeginFontRun(doc.get(), Font(c.sizeValue, false, plat::fsUnderline));
    TFontObj* run = block->FontRuns.Last();
    EXPECT_EQ(run->Shift(), c.subSup) << c.name;
    EXPECT_EQ(run->Font().SizeValue, c.runSizeValue) << c.name;
    EXPECT_EQ(run->Font().Size(), c.runSizeValue) << c.name << " (base size 12)";
    EXPECT_EQ(run->Font().Style(), plat::fsUnderline | plat::fsItalic) << c.name;
    // Replacing the font of a run that has no text yet shrinks it once only.
    block->BeginFontRun(doc.get(), Font(c.sizeValue, false, plat::fsUnderline));
    EXPECT_EQ(block->FontRuns.Last(), run) << c.name;
    EXPECT_EQ(run->Font().SizeValue, c.runSizeValue) << c.name;
  }
  doc->Builder = nullptr;
}

TEST_F(SectionContentTest, ClearAttribute) {
  const struct {
    const char* value;
    uint8_t side;
  } cases[] = {
      {"left", 1},
      {"LEFT", 1},
      {"Right", 2},
      {"all", 3},
      {"both", 3},
      {"", 3},
      // Cut to 15 characters first: still not "left".
      {"left           x", 3},
  };
  for (const auto& c : cases) {
    TAttributeList attributes;
    attributes.Add(haClear, c.value, 0);
    auto block = Block();
    block->ApplyClearAttribute(attributes);
    EXPECT_EQ(block->ClearSide, c.side) << '"' << c.value << '"';
  }
  TAttributeList none;
  none.Add(haAlign, "left", 0);
  auto block = Block();
  block->ClearSide = 2;
  block->ApplyClearAttribute(none);
  EXPECT_EQ(block->ClearSide, 2);
}

}  // namespace
