// Empty text blocks kept small: which finished blocks are replaced, that
// the replacement lays out and answers as the empty block did, and which
// empty blocks one of them takes as copies of itself.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "document/EmptyText.h"
#include "document/IndentManager.h"
#include "document/ListItems.h"
#include "markup/Attributes.h"
#include "tests/document/SectionTestSupport.h"

namespace {

using section_test::SectionTest;

// Puts finished blocks through TEmptyText::Compacted and checks its outcomes: the block itself
// comes back, a TEmptyText stands in for it, or null says it was counted into the empty block
// passed as second argument. Compacted takes ownership of the block, so the tests note what they
// need from it before moving it in. Documents, blocks, fonts and layout come from the SectionTest
// fixture, and one test replaces the fixture's document to compare two layouts from the same
// start.
class EmptyTextTest : public SectionTest {};

TEST_F(EmptyTextTest, OnlyAPlainBlockWithNothingInItIsReplaced) {
  TUrlTarget link("page.htm", "");
  const struct {
    const char* name;
    std::function<std::unique_ptr<TSection>()> make;
    bool replaced;
  } cases[] = {
      {"empty", [&] { return Block(); }, true},
      {"empty, centred and nested", [&] { return Block(kAlignCenter, 2); }, true},
      {"restyled before any text",
       [&] {
         auto block = Block();
         // A font begun before any text does not stop the replacement, which must still end up
         // with a single run.
         block->BeginFontRun(doc.get(), Font(24));
         return block;
       },
       true},
      {"text",
       [&] {
         auto block = Block();
         Append(*block, "x");
         return block;
       },
       false},
      {"a link run", [&] { return std::make_unique<TSection>(doc.get(), 0, Font(), &link, kAlignLeft); },
       false},
      {"a clear",
       [&] {
         auto block = Block();
         // No text is added, yet a ClearSide that is set is enough to keep the full block.
         block->ClearSide = 3;
         return block;
       },
       false},
      {"a picture",
       [&] {
         auto block = Block();
         Image(*block, TImageAlign::Bottom, 10, 10);
         return block;
       },
       false},
      {"a list item", [&] { return std::make_unique<TUListItem>(doc.get(), 1, Font(), nullptr); },
       false},
      {"a preformatted line",
       [&] { return std::make_unique<TPreFormated>(doc.get(), 0, Font(), nullptr); }, false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TSection> block = c.make();
    const TSection* original = block.get();
    // Read before the move: once a block is replaced, the original may no longer exist.
    const int level = block->NestLevel, indent = block->NestIndent;
    const uint8_t align = block->LineAlign;
    const int size = block->FontRuns[0]->Font().Size();
    std::unique_ptr<TSectionBase> kept = TEmptyText::Compacted(std::move(block));
    auto* empty = dynamic_cast<TEmptyText*>(kept.get());
    EXPECT_EQ(empty != nullptr, c.replaced) << c.name;
    // The original is dereferenced only when it is the very block that came back. A replacement
    // must still call itself "TSection", so code that goes by KindName sees no difference.
    EXPECT_STREQ(kept->KindName(), original == kept.get() ? original->KindName() : "TSection")
        << c.name;
    if (!empty) {
      // The same address: a block that is not replaced comes back as the same object, not rebuilt.
      EXPECT_EQ(kept.get(), original) << c.name;
      continue;
    }
    EXPECT_EQ(empty->NestLevel, level) << c.name;
    EXPECT_EQ(empty->NestIndent, indent) << c.name;
    EXPECT_EQ(empty->LineAlign, align) << c.name;
    // An assertion, since the next line reads run 0.
    ASSERT_EQ(empty->FontRuns.Count(), 1) << c.name;
    EXPECT_EQ(empty->FontRuns[0]->Font().Size(), size) << c.name;
  }
}

// An empty block at a list level after two texts, laid out as it is and
// replaced: the same heights, positions and list level.
TEST_F(EmptyTextTest, TheReplacementLaysOutAndAnswersAsTheEmptyBlock) {
  struct Shown {
    // The defaulted comparison covers all five values, so a difference in any one of them fails
    // the test.
    int height, widest, emptyTop, emptyPosition, level;
    bool operator==(const Shown&) const = default;
  };
  for (int nest : {0, 2}) {
    auto show = [&](bool replace) {
      // A new document for each showing, so that no layout or list level carries over from the one
      // before.
      doc = std::make_unique<TSectionList>(nullptr);
      doc->SetDefaults("Times New Roman", "Courier New", false, plat::clWhite, plat::clRed,
                       plat::clPurple, plat::clBlue, plat::clBlack, 12);
      for (const char* text : {"first words", "second"}) {
        auto block = Block();
        Append(*block, text);
        Add(std::move(block));
      }
      auto empty = Block(kAlignLeft, nest);
      // No earlier empty block is passed, so the block cannot be swallowed as a copy and there is
      // one to add.
      if (replace) doc->AddBlock(TEmptyText::Compacted(std::move(empty)));
      else Add(std::move(empty));
      TSectionBase* last = (*doc)[2];
      EXPECT_EQ(dynamic_cast<TEmptyText*>(last) != nullptr, replace);
      int height = LayOut(300);
      // Taken after LayOut, which places the blocks, and before the calls below, so that TopY can
      // be compared again once the block has been painted.
      Shown shown{height, widest, last->TopY, last->FirstPosition, doc->Indents.ActiveLevel()};
      // Nothing to find, point at or copy in it.
      int caretX = 0, lineTop = 0, lineHeight = 0;
      TCell* cell = nullptr;
      bool inside = false;
      EXPECT_EQ(last->CaretAtPoint(Screen(), 5, 0, caretX, lineTop, lineHeight, cell, inside), -1);
      // The word stands in the first text, so -1 also shows that the search stays inside this
      // block.
      EXPECT_EQ(last->FindText(0, "first", false), -1);
      EXPECT_EQ(last->PositionToSource(last->FirstPosition), -1);
      EXPECT_EQ(last->BlockHeight, 0);
      // Paint takes the y to start at and returns the y where the block ends: 40 in, height 0, 40
      // out.
      EXPECT_EQ(last->Paint(Screen(), {0, 0, 300, 300}, 40, 0, doc->Indents), 40);
      EXPECT_EQ(last->TopY, shown.emptyTop) << "painting leaves the block's place";
      return shown;
    };
    // The full block goes first and supplies the expected values for its replacement.
    Shown asItWas = show(false);
    EXPECT_EQ(asItWas.level, nest);
    EXPECT_EQ(show(true), asItWas) << "nest level " << nest;
  }
}

// Only the same empty block again counts as a copy: anything that could
// lay out, paint or show differently starts a block of its own.
TEST_F(EmptyTextTest, OnlyTheSameEmptyBlockCountsAsACopy) {
  auto compacted = [](std::unique_ptr<TSection> block) {
    return std::unique_ptr<TEmptyText>(
        dynamic_cast<TEmptyText*>(TEmptyText::Compacted(std::move(block)).release()));
  };
  const struct {
    const char* name;
    std::function<std::unique_ptr<TSection>()> make;
    bool copy;
  } cases[] = {
      {"the same", [&] { return Block(); }, true},
      {"another alignment", [&] { return Block(kAlignCenter); }, false},
      {"another list level", [&] { return Block(kAlignLeft, 1); }, false},
      {"another font",
       [&] {
         auto block = Block();
         block->BeginFontRun(doc.get(), Font(24));
         return block;
       },
       false},
      {"a stray item's indent",
       [&] {
         auto block = Block();
         // Level, alignment and font still match; the indent alone must be enough to refuse the
         // copy.
         block->NestIndent = IndentManager::StrayItemIndent;
         return block;
       },
       false},
      {"a full text block",
       [&] {
         auto block = Block();
         Append(*block, "words");
         return block;
       },
       false},
  };
  for (const auto& c : cases) {
    // A new block for each case, so the count starts at 1 whatever the case before did to it.
    std::unique_ptr<TEmptyText> first = compacted(Block());
    // Everything below dereferences it, so an unreplaced block has to end the test here.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Copies(), 1);
    std::unique_ptr<TSectionBase> kept = TEmptyText::Compacted(c.make(), first.get());
    // Null means the block was absorbed and lives on only as a higher count; the caller then has
    // nothing to add.
    EXPECT_EQ(kept == nullptr, c.copy) << c.name;
    EXPECT_EQ(first->Copies(), c.copy ? 2 : 1) << c.name;
  }
  // As the builder closes blocks: a copy of the block before is kept as
  // nothing, anything else as itself or its replacement.
  std::unique_ptr<TEmptyText> run = compacted(Block());
  EXPECT_EQ(TEmptyText::Compacted(Block(), run.get()), nullptr);
  EXPECT_EQ(run->Copies(), 2);
  auto text = Block();
  Append(*text, "x");
  // The address is noted before the move, to tell the block itself from a replacement.
  const TSection* kept = text.get();
  EXPECT_EQ(TEmptyText::Compacted(std::move(text), run.get()).get(), kept);
  std::unique_ptr<TSectionBase> centred = TEmptyText::Compacted(Block(kAlignCenter), run.get());
  EXPECT_NE(dynamic_cast<TEmptyText*>(centred.get()), nullptr);
  EXPECT_EQ(run->Copies(), 2);
}

}  // namespace
