// Fonts scaled by the document's base size, font runs and their metrics,
// link colours, and finding runs by buffer index.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/ListItems.h"
#include "tests/document/SectionTestSupport.h"

namespace {

using section_test::SectionTest;

// Changes fonts through TMyFont, ApplyDocumentFont and the TFontObj runs of a block, then checks
// sizes, colours and metrics. A run gets its font from a table in the document that shares equal
// fonts and measures each shape once, which the tests follow through the counter MetricReads. That
// counter runs on from test to test, so only differences are compared. Link marks and document
// colours meet in the run's font colour, where the latest change that takes effect decides what
// shows.
class FontsTest : public SectionTest {};

TEST_F(FontsTest, SizeValuesScaleWithTheBaseFontSize) {
  // Points are the size value times the base size, divided by 12 and rounded to the nearest whole:
  // 16 * 24 / 12 = 32.
  const struct {
    int base, sizeValue, points;
  } cases[] = {
      {12, 12, 12}, {16, 12, 16}, {16, 24, 32}, {13, 10, 11},  // 10.83
      {15, 10, 13},                                            // 12.5 rounds up
      {6, 8, 4},    {24, 36, 72},
  };
  for (const auto& c : cases) {
    doc->BaseFontSize = c.base;
    TMyFont viaSetter;
    viaSetter.SetSizeValue(doc.get(), c.sizeValue);
    EXPECT_EQ(viaSetter.SizeValue, c.sizeValue);
    EXPECT_EQ(viaSetter.Size(), c.points) << c.base << " " << c.sizeValue;

    TMyFont viaDocument;
    // Setting the field scales nothing by itself; ApplyDocumentFont turns it into points and must
    // agree with SetSizeValue.
    viaDocument.SizeValue = c.sizeValue;
    ApplyDocumentFont(viaDocument, *doc, plat::clBlack);
    EXPECT_EQ(viaDocument.Size(), c.points) << c.base << " " << c.sizeValue;
  }
}

TEST_F(FontsTest, ApplyDocumentFontTakesFaceCharsetAndColourButKeepsStyles) {
  doc->FontCharset = 238;
  for (bool fixed : {false, true}) {
    TMyFont font;
    font.FixedPitch = fixed;
    font.SetStyle(plat::fsBold | plat::fsItalic);
    ApplyDocumentFont(font, *doc, plat::clRed);
    EXPECT_EQ(font.Name(), fixed ? "Courier New" : "Times New Roman");
    EXPECT_EQ(font.Charset(), 238);
    // ApplyDocumentFont adds the PaletteRelative flag to the colour it is given, while a plain
    // SetColor does not.
    EXPECT_EQ(font.Color(), plat::clRed | plat::PaletteRelative);
    EXPECT_EQ(font.Style(), plat::fsBold | plat::fsItalic);
  }
}

TEST_F(FontsTest, AssignCopiesSizeValueAndPitchOnlyFromAnotherPageFont) {
  TMyFont source;
  source.SizeValue = 36;
  source.FixedPitch = true;
  source.SetName("Arial");
  TMyFont target;
  target.Assign(source);
  EXPECT_EQ(target.SizeValue, 36);
  EXPECT_TRUE(target.FixedPitch);
  EXPECT_EQ(target.Name(), "Arial");

  TMyFont keeps;
  keeps.SizeValue = 8;
  // A plain TFont has no size value or pitch flag to give, so those two stay while face and size
  // are taken over. Size() is then 30 although SizeValue still says 8.
  keeps.Assign(plat::TFont("Verdana", 30));
  EXPECT_EQ(keeps.SizeValue, 8);
  EXPECT_FALSE(keeps.FixedPitch);
  EXPECT_EQ(keeps.Size(), 30);
}

// The run's font changed by hand, as the builder and the link marks do.
template <typename Change>
void ChangeFont(TFontObj& run, Change change) {
  // Works on a copy, because other runs may share the same font entry. SetFont then moves only
  // this run to the entry of the changed font and brings its metrics along.
  TMyFont font = run.Font();
  change(font);
  run.SetFont(font);
}

TEST_F(FontsTest, ARunHoldsTheMetricsOfItsFontAndFollowsItsChanges) {
  auto block = Block();
  TFontObj* run = block->FontRuns[0];
  plat::FontMetrics m = Metrics(run->Font());
  EXPECT_EQ(run->CellHeight(), m.Height + m.ExternalLeading);
  EXPECT_EQ(run->TextHeight(), m.Height);
  EXPECT_EQ(run->DescentPx(), m.Descent);
  EXPECT_EQ(run->OverhangPx(), m.Overhang);

  ChangeFont(*run, [&](TMyFont& f) { f.SetSizeValue(doc.get(), 36); });
  plat::FontMetrics big = Metrics(run->Font());
  // Unless the larger font really measures taller, the checks after it would pass with stale
  // metrics too.
  ASSERT_GT(big.Height, m.Height);
  EXPECT_EQ(run->CellHeight(), big.Height + big.ExternalLeading);
  EXPECT_EQ(run->DescentPx(), big.Descent);

  // A colour is no change of shape: nothing is measured.
  int64_t reads = TFontObj::MetricReads();
  ChangeFont(*run, [](TMyFont& f) { f.SetColor(plat::clGreen); });
  EXPECT_EQ(TFontObj::MetricReads(), reads);
  EXPECT_EQ(run->CellHeight(), big.Height + big.ExternalLeading);
  // Bold changes the shape, so exactly one new measurement is due.
  ChangeFont(*run, [](TMyFont& f) { f.SetStyle(plat::fsBold); });
  EXPECT_EQ(TFontObj::MetricReads(), reads + 1);
  // Back to a font the document has measured: its metrics come back unread.
  ChangeFont(*run, [&](TMyFont& f) {
    f.SetStyle(0);
    f.SetSizeValue(doc.get(), 12);
  });
  EXPECT_EQ(TFontObj::MetricReads(), reads + 1);
  EXPECT_EQ(run->CellHeight(), m.Height + m.ExternalLeading);
  EXPECT_EQ(run->DescentPx(), m.Descent);
}

TEST_F(FontsTest, RunsOfTheSameFontShareItAndChangeApart) {
  // Taken before the item is made, since its first font already costs a measurement.
  const int64_t reads = TFontObj::MetricReads();
  // A list item: it keeps its marker font apart from its runs.
  auto block = std::make_unique<TUListItem>(doc.get(), 0, Font(), nullptr);  // size 12
  // Each run gets text before the next font begins, so that all four fonts end up as runs of their
  // own.
  Append(*block, "a");
  block->BeginFontRun(doc.get(), Font(24));
  Append(*block, "b");
  block->BeginFontRun(doc.get(), Font(12));
  Append(*block, "c");
  TMyFont red24 = Font(24);
  red24.SetColor(plat::clRed);
  block->BeginFontRun(doc.get(), red24);
  Append(*block, "d");
  const TFontList& runs = block->FontRuns;
  ASSERT_EQ(runs.Count(), 4);
  // Two shapes on the page, two measurements; the red font has the metrics
  // of the black one of its size.
  EXPECT_EQ(TFontObj::MetricReads(), reads + 2);
  // Size 12 came back after size 24 and found its old entry again.
  EXPECT_EQ(&runs[0]->Entry(), &runs[2]->Entry());
  // Colour is part of an entry though not of its metrics: same size, another entry, equal heights.
  EXPECT_NE(&runs[1]->Entry(), &runs[3]->Entry());
  EXPECT_EQ(runs[3]->CellHeight(), runs[1]->CellHeight());
  EXPECT_EQ(runs[3]->Font().Color(), plat::clRed);
  // Black 12, black 24 and red 24; the marker font is the same as the first and adds none.
  EXPECT_EQ(doc->FontTable.FontCount(), 3);

  // Changing one run's font leaves the run that shared it alone.
  ChangeFont(*runs[2], [&](TMyFont& f) { f.SetSizeValue(doc.get(), 36); });
  EXPECT_EQ(runs[0]->Font().Size(), 12);
  EXPECT_EQ(runs[2]->Font().Size(), 36);
  EXPECT_EQ(block->MarkerFont().Size(), 12);
}

TEST_F(FontsTest, MeasuringLeavesTheScreenSurfaceFontAsItWas) {
  TMyFont inUse = Font(10, false);
  Screen().SetFont(inUse);
  int width = Screen().TextRunWidth("measure", 7);
  auto block = Block();
  // Counted only after the block exists, so that measuring its first font is left out.
  const int64_t reads = TFontObj::MetricReads();
  ChangeFont(*block->FontRuns[0], [&](TMyFont& f) { f.SetSizeValue(doc.get(), 48); });
  // Proves that a measurement took place; without one the checks below would show nothing.
  ASSERT_EQ(TFontObj::MetricReads(), reads + 1);
  EXPECT_TRUE(Screen().Font().SameShape(inUse));
  // The width shows that the old font is really in effect for drawing, not merely reported.
  EXPECT_EQ(Screen().TextRunWidth("measure", 7), width);
}

TEST_F(FontsTest, LinkColoursPreferHoverOverVisitedOverPlain) {
  // The fixture's document: link blue, visited purple, hover red.
  TUrlTarget link("a.htm", "");
  auto block = std::make_unique<TSection>(doc.get(), 0, Font(), &link, kAlignLeft);
  TFontObj* run = block->FontRuns[0];
  enum Op { Visit, Unvisit, Hover, Leave };
  // Visited and hovered are kept as two separate states. With Hover, Visit, Leave the run turns
  // red, stays red while the visit is noted, and turns purple when the mouse leaves.
  const struct {
    const char* name;
    std::vector<Op> ops;
    plat::TColor color;
  } cases[] = {
      {"visited", {Visit}, plat::clPurple},
      {"hovered", {Hover}, plat::clRed},
      {"visited while hovered keeps the hover colour", {Hover, Visit}, plat::clRed},
      {"the mouse leaves a visited link", {Hover, Visit, Leave}, plat::clPurple},
      {"hovered while visited", {Visit, Hover}, plat::clRed},
      {"forgotten while hovered", {Visit, Hover, Unvisit}, plat::clRed},
      {"left, never visited", {Hover, Leave}, plat::clBlue},
  };
  for (const auto& c : cases) {
    // All cases use one run, so both states are cleared before each.
    run->MarkVisited(false);
    run->MarkHovered(false);
    for (Op op : c.ops) {
      switch (op) {
        case Visit:
          run->MarkVisited(true);
          break;
        case Unvisit:
          run->MarkVisited(false);
          break;
        case Hover:
          run->MarkHovered(true);
          break;
        case Leave:
          run->MarkHovered(false);
          break;
      }
    }
    EXPECT_EQ(run->Font().Color(), c.color | plat::PaletteRelative) << c.name;
  }

  // Marking with the state a run already has changes nothing, not even a
  // colour set by someone else.
  run->MarkVisited(false);
  run->MarkHovered(false);
  ChangeFont(*run, [](TMyFont& f) { f.SetColor(plat::clGreen); });
  run->MarkVisited(false);
  run->MarkHovered(false);
  // No PaletteRelative flag here: the colour is still the one SetColor gave, untouched by the
  // marks.
  EXPECT_EQ(run->Font().Color(), plat::clGreen);
}

TEST_F(FontsTest, RefreshGivesLinksTheLinkColourButKeepsTheirState) {
  TUrlTarget link("a.htm", "");
  auto block = std::make_unique<TSection>(doc.get(), 0, Font(), &link, kAlignLeft);
  Append(*block, "link");
  block->BeginLinkRun(false, doc.get(), Font(), nullptr);
  Append(*block, "text");
  TFontObj* linked = block->FontRuns[0];
  TFontObj* plain = block->FontRuns[1];
  // Turns the link purple first, so the refresh has a state colour to replace.
  linked->MarkVisited(true);

  doc->LinkColor = plat::clTeal;
  doc->TextColor = plat::clMaroon;
  // The refresh reads the colours from the document, so they are set before it. It gives even a
  // visited link the plain link colour.
  block->FontRuns.RefreshAll();
  EXPECT_EQ(linked->Font().Color(), plat::clTeal | plat::PaletteRelative);
  EXPECT_EQ(plain->Font().Color(), plat::clMaroon | plat::PaletteRelative);
  EXPECT_TRUE(linked->WasVisited());
  // The state shows again once it changes.
  linked->MarkHovered(true);
  linked->MarkHovered(false);
  EXPECT_EQ(linked->Font().Color(), plat::clPurple | plat::PaletteRelative);
}

TEST_F(FontsTest, NewDefaultsRescaleEveryRunAndTheMarkerFont) {
  auto owned = std::make_unique<TUListItem>(doc.get(), 0, Font(), nullptr);
  Append(*owned, "normal ");
  owned->BeginFontRun(doc.get(), Font(24));
  Append(*owned, "heading");
  // The document owns the block from here on, and SetDefaults reaches only blocks that have been
  // added. The returned pointer stays usable for the checks.
  auto* block = Add(std::move(owned));

  doc->SetDefaults("Arial", "Courier New", false, plat::clWhite, plat::clRed, plat::clPurple,
                   plat::clBlue, plat::clBlack, 16);
  // From base 12 to base 16: size value 12 gives 16 points, and 24 gives 32.
  EXPECT_EQ(block->FontRuns[0]->Font().Size(), 16);
  EXPECT_EQ(block->FontRuns[1]->Font().Size(), 32);
  EXPECT_EQ(block->MarkerFont().Size(), 16);
  // The metrics have to follow the new size, not just the font itself.
  EXPECT_EQ(block->FontRuns[1]->CellHeight(), CellHeight(block->FontRuns[1]->Font()));
}

TEST_F(FontsTest, RunsAreFoundByBufferIndex) {
  auto block = Block();
  Append(*block, "01234");
  block->BeginFontRun(doc.get(), Font(8));
  Append(*block, "5678");
  block->BeginFontRun(doc.get(), Font(24));
  Append(*block, "9abcdefghij");
  const TFontList& runs = block->FontRuns;
  const int length = static_cast<int>(block->Text().size());
  // Runs of 5, 4 and 11 characters, starting at 0, 5 and 9. The distance to the next run is its
  // start less the index, so index 3 gives 5 - 3 = 2, and in the last run index 9 gives 20 - 9 =
  // 11.
  ASSERT_EQ(length, 20);
  const struct {
    int index, run, toNext;
  } cases[] = {
      {0, 0, 5},
      {3, 0, 2},
      {4, 0, 1},
      {5, 1, 4},
      {8, 1, 1},
      // The last run reaches to the end of the buffer.
      {9, 2, 11},
      {15, 2, 5},
      {19, 2, 1},
  };
  for (const auto& c : cases) {
    // A value no run can have, so that a call which fails to set it is noticed.
    int number = -1;
    EXPECT_EQ(runs.RunAt(c.index, number), runs[c.run]) << c.index;
    EXPECT_EQ(number, c.run) << c.index;
    int overhang = -1;
    // Compares addresses: the font handed out is the run's own, not a copy.
    EXPECT_EQ(runs.FontAt(c.index, overhang), &runs[c.run]->Font()) << c.index;
    EXPECT_EQ(overhang, runs[c.run]->OverhangPx()) << c.index;
    EXPECT_EQ(runs.CharsToNextRun(c.index, length), c.toNext) << c.index;
  }
}

}  // namespace

namespace {

// A page of tables has thousands of links: each distinct address and frame
// keeps its number from first met, through every growth of the index, and
// the copy a number names stays where it is.
TEST(FontTableLinks, NumbersStayWithTheirLinksAsTheTableGrows) {
  TFontTable table(nullptr);
  // Number 0 stands for no link. An empty address gets it even when a frame is named, and the
  // frame is not kept.
  EXPECT_EQ(table.LinkNumber(TUrlTarget("", "frame")), 0u);
  const TUrlTarget& none = table.LinkAt(0);
  EXPECT_TRUE(none.Address.empty() && none.TargetFrame.empty());

  // Builds an equal link anew for the same i, so the later lookups must match by content.
  auto link = [](int i) {
    return TUrlTarget("page" + std::to_string(i) + ".htm#a-long-enough-anchor",
                      i % 3 == 0 ? "right" : "");
  };
  constexpr int kLinks = 3000;
  // This reference is held through all the growth below. Link 0 gets number 1, because 0 is taken
  // by no link, and so link i gets i + 1.
  const TUrlTarget& first = table.LinkAt(table.LinkNumber(link(0)));
  for (int i = 1; i < kLinks; ++i) EXPECT_EQ(table.LinkNumber(link(i)), static_cast<uint32_t>(i + 1));
  // Number 0 is not counted.
  EXPECT_EQ(table.LinkCount(), kLinks);
  for (int i = 0; i < kLinks; i += 7) {
    EXPECT_EQ(table.LinkNumber(link(i)), static_cast<uint32_t>(i + 1));
    EXPECT_EQ(table.LinkAt(static_cast<uint32_t>(i + 1)), link(i));
  }
  // The same address for another frame is another link.
  EXPECT_EQ(table.LinkNumber(TUrlTarget(link(1).Address, "other")), static_cast<uint32_t>(kLinks + 1));
  // The same address as before the growth: the table may not move its links, since references to
  // them are held.
  EXPECT_EQ(&first, &table.LinkAt(1));
  EXPECT_EQ(first, link(0));

  table.Clear();
  EXPECT_EQ(table.LinkCount(), 0);
  // Clear forgets the numbers too: this link had 6 and now gets 1 as the first one met. References
  // from before the Clear are not used again.
  EXPECT_EQ(table.LinkNumber(link(5)), 1u);
}

}  // namespace
