// Sizing a table: the widths it can take (MeasureWidths) and its layout for
// the room at hand (column widths, row heights with row spans, VALIGN, the
// caption, alignment and floating).
#include <algorithm>
#include <cstdint>
#include <limits>

#include "document/IndentManager.h"
#include "document/SectionList.h"
#include "platform/core/Geometry.h"
#include "tables/HtmlTable.h"

namespace {

using plat::MulDiv;

// Two entry points share the measuring code here: MeasureWidths reports how narrow and how wide
// the table can be, and LayOut fits it to the room between the current indents. LayOut calls
// Prepare, then chooses column widths, derives row heights from those widths, and walks the rows
// to set cell heights and place content, with the caption before or after. Row heights need the
// column widths, and vertical alignment needs the content heights found while measuring rows, so
// this order matters. Both entry points keep their results under the generation number, and LayOut
// also keys its memo on width and target height.
int Saturate(int64_t v) {
  // Half the int range is the limit so that two saturated values can still be added without
  // overflow.
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min() / 2,
                                              std::numeric_limits<int>::max() / 2));
}

// Marks the layouts of cells that only learn their height.
class THeightPass {
 public:
  explicit THeightPass(TSectionList* document) : document_(document) {
    // A counter rather than a flag, because a table inside a measured cell opens a pass of its own
    // while the outer one is still running.
    if (document_) ++document_->TableHeightPass;
  }
  ~THeightPass() {
    if (document_) --document_->TableHeightPass;
  }
  // A copy would lower the counter a second time when destroyed.
  THeightPass(const THeightPass&) = delete;
  THeightPass& operator=(const THeightPass&) = delete;

 private:
  TSectionList* document_;
};

}  // namespace

template <typename Visit>
void ThtmlTable::ForCellsBySpan(Visit visit) {
  // Cells of one span width in row and slot order, narrow widths first; a
  // cell is visited once, whatever the widest span of the table.
  struct Entry {
    int span, row, slot;
  };
  std::vector<Entry> entries;
  bool wide = false;
  for (int r = 0; r < RowList.Count(); ++r) {
    const TCellList& row = *RowList[r];
    for (int c = 0; c < row.Count(); ++c)
      if (TCellObj* cell = row.CellAt(c)) {
        entries.push_back({cell->ColumnsSpanned, r, c});
        wide = wide || cell->ColumnsSpanned > 1;
      }
  }
  // Without a spanning cell the collected order is already the wanted one. The sort must be stable
  // to keep row and slot order within a span: spans 2, 1, 1 are visited as 1, 1, 2 with the two
  // single cells in their old order.
  if (wide)
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.span < b.span; });
  for (const Entry& e : entries) visit(*RowList[e.row]->CellAt(e.slot), e.slot);
}

void ThtmlTable::MeasureColumns(plat::Canvas& canvas, int widthBase, tables::ColumnMeasure& m,
                                tables::ColumnArray& percents) {
  m.Clear();
  percents.fill(0);
  int generation = Generation();
  ForCellsBySpan([&](TCellObj& cell, int slot) {
    int mn = 0, mx = 0;
    cell.ContentWidths(canvas, generation, mn, mx);
    int p = 0;
    // Percentages are held in thousandths. A pixel width is turned into its share of widthBase, at
    // most 1000: 50 pixels of 400 give 125. With a widthBase of 0 there is nothing to relate
    // pixels to, so p stays 0 and only the content widths count.
    if (cell.GivenWidth > 0) {
      if (cell.WidthInPercent)
        p = cell.GivenWidth;
      else if (widthBase > 0)
        p = std::min(1000, MulDiv(cell.GivenWidth, 1000, widthBase));
    }
    tables::AddCell(m, percents, slot, cell.ColumnsSpanned, mn + CellRoom(), mx + CellRoom(), p);
  });
  m.SumTotals(ColumnCount);
}

void ThtmlTable::MeasureColumnsFixed(plat::Canvas& canvas, tables::ColumnMeasure& m) {
  m.Clear();
  int generation = Generation();
  ForCellsBySpan([&](TCellObj& cell, int slot) {
    int mn = 0, mx = 0;
    cell.ContentWidths(canvas, generation, mn, mx);
    mn += CellRoom();
    mx += CellRoom();
    if (cell.GivenWidth > 0 && !cell.WidthInPercent) {
      // A pixel width replaces what the content would like.
      mn = std::max(mn, cell.GivenWidth + CellRoom());
      // mn has just been raised, so mx ends up equal to it and the cell has no slack. With content
      // widths 30 and 200, a CellRoom of 6 and a given width of 80, both become 86; were the
      // content minimum 100, both would be 106.
      mx = std::max(mn, cell.GivenWidth + CellRoom());
    }
    tables::AddFixedCell(m, slot, cell.ColumnsSpanned, mn, mx);
  });
  m.SumTotals(ColumnCount);
}

void ThtmlTable::MeasureWidths(plat::Canvas& canvas, int& minimum, int& maximum) {
  Prepare();
  int generation = Generation();
  // The widths are recomputed only when the generation has changed; otherwise the stored pair is
  // returned.
  if (measuredIn_ != generation) {
    tables::ColumnMeasure m;
    tables::ColumnArray percents;
    if (HasFixedCellWidth && GivenWidth == 0)
      MeasureColumnsFixed(canvas, m);
    else
      MeasureColumns(canvas, WidthInPercent ? 0 : GivenWidth, m, percents);
    // Column widths leave out one closing gap at the table's edge, which is added here just as
    // LayOut adds it to GridWidth.
    int mn = Saturate(int64_t{m.TotalMin} + CellGap);
    int mx = Saturate(int64_t{m.TotalMax} + CellGap);
    // A percentage is in thousandths and must not be compared with pixels. A pixel width acts as a
    // lower bound for both results.
    if (!WidthInPercent) {
      mn = std::max(mn, GivenWidth);
      mx = std::max(mx, GivenWidth);
    }
    int captionMax = 0;
    CaptionCell->ContentWidths(canvas, generation, CaptionMinWidth, captionMax);
    measuredMin_ = std::max(CaptionMinWidth, mn);
    measuredMax_ = std::max(CaptionMinWidth, mx);
    measuredIn_ = generation;
  }
  minimum = measuredMin_;
  maximum = measuredMax_;
}

void ThtmlTable::ChooseColumnWidths(plat::Canvas& canvas, int room) {
  tables::ColumnMeasure m;
  tables::ColumnArray widths{};
  // The same test as in MeasureWidths; the two must agree, or the layout would use other column
  // measures than the widths reported.
  if (HasFixedCellWidth && GivenWidth == 0) {
    MeasureColumnsFixed(canvas, m);
    tables::SpreadBetweenMinAndMax(m, ColumnCount, room, widths);
  } else {
    tables::ColumnArray percents;
    MeasureColumns(canvas, room, m, percents);
    // When even the minimum widths fill the room, given widths and percentages no longer take
    // part.
    if (m.TotalMin >= room)
      tables::SpreadBetweenMinAndMax(m, ColumnCount, room, widths);
    else if (GivenWidth > 0)
      tables::DistributeToWidth(m, percents, ColumnCount, room, widths);
    else
      tables::DistributeFree(m, percents, ColumnCount, room, widths);
  }
  // The distributions write the first ColumnCount (the first when there
  // are none); the rest stay 0.
  const size_t kept = static_cast<size_t>(std::clamp(ColumnCount, 1, tables::kMaxColumns));
  columnWidths_.assign(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(kept));
}

int ThtmlTable::TargetHeight() const {
  // 0 stands for no target, and rows then keep the heights their cells need.
  if (GivenHeight <= 0) return 0;
  if (!HeightInPercent) return GivenHeight;
  int base = Document ? Document->PercentHeightRoom : 0;
  // With 605 of room, a gap of 2 and a height of 500 thousandths, the target is 300. Without a
  // document the base is 0 and the negative result is cut to 0.
  return std::max(0, MulDiv(base - CellGap - 3, GivenHeight, 1000));
}

void ThtmlTable::MeasureRowHeights(plat::Canvas& canvas, std::vector<int>& heights) {
  int rows = RowList.Count();
  heights.assign(static_cast<size_t>(rows), 0);
  THeightPass pass(Document);
  // The height a cell needs, from a layout of its content at the top of the
  // document with positions that count for nothing.
  auto need = [&](TCellObj& cell) {
    int widest = 0, scratch = 0;
    // ContentHeight stays in the cell for PlaceCells, which works out the free space from it. The
    // cell's Width must be set before this call.
    cell.ContentHeight =
        cell.Content.LayOut(canvas, 0, std::max(0, cell.Width - CellRoom()), widest, scratch);
    return std::max(cell.ContentHeight, cell.GivenHeight - 2 * CellPad);
  };
  struct Spanning {
    int span, row;
    TCellObj* cell;
  };
  std::vector<Spanning> spanning;
  for (int r = 0; r < rows; ++r) {
    TCellList& row = *RowList[r];
    int h = 0;
    for (int c = 0; c < row.Count(); ++c) {
      TCellObj* cell = row.CellAt(c);
      if (!cell) continue;
      int64_t width = 0;
      // A span reaching past the last stored column counts only the columns that exist.
      int end = std::min(c + cell->ColumnsSpanned, static_cast<int>(columnWidths_.size()));
      for (int k = c; k < end; ++k) width += ColumnWidth(k);
      cell->Width = Saturate(width);
      if (cell->RowsSpanned == 1)
        h = std::max(h, need(*cell));
      else
        spanning.push_back({cell->RowsSpanned, r, cell});
    }
    // A row holding no single-row cell still gets CellRoom() as its height.
    heights[static_cast<size_t>(r)] = Saturate(int64_t{h} + CellRoom());
  }
  // Cells spanning rows, narrow spans first and rows in order within a
  // span: a cell taller than its rows spreads the excess evenly over them,
  // the last one taking the remainder.
  std::stable_sort(spanning.begin(), spanning.end(),
                   [](const Spanning& a, const Spanning& b) { return a.span < b.span; });
  // The inner loop advances i over all cells with the same span and starting row, so their tallest
  // need is spread once. Later groups see the heights already raised by earlier ones.
  for (size_t i = 0; i < spanning.size();) {
    int span = spanning[i].span, r = spanning[i].row;
    int h = 0;
    for (; i < spanning.size() && spanning[i].span == span && spanning[i].row == r; ++i)
      h = std::max(h, need(*spanning[i].cell));
    h = Saturate(int64_t{h} + CellRoom());
    int64_t s = 0;
    // The index is not checked here, so RowsSpanned has to end within the table's rows.
    for (int k = r; k < r + span; ++k) s += heights[static_cast<size_t>(k)];
    if (h > s) {
      int extra = Saturate(h - s);
      // Three rows of 20 under a cell needing 70 have 10 to share: each gets 3 and the last one
      // more, giving 23, 23 and 24.
      int each = extra / span;
      for (int k = r; k < r + span; ++k) heights[static_cast<size_t>(k)] += each;
      heights[static_cast<size_t>(r + span - 1)] += extra - span * each;
    }
  }
  int target = TargetHeight();
  if (rows > 0) {
    int64_t sum = 0;
    for (int h : heights) sum += h;
    // Rows of 30, 30 and 40 with a target of 200 grow by 33 each; the last is set to what is left,
    // 74, so the sum meets the target exactly despite the division.
    if (sum < target) {
      int each = static_cast<int>((target - sum) / rows);
      int64_t others = 0;
      for (int r = 0; r + 1 < rows; ++r) others += heights[static_cast<size_t>(r)] += each;
      heights.back() = Saturate(target - others);
    }
  }
}

void ThtmlTable::PlaceCells(TCellList& row, plat::Canvas& canvas, int y, int& position) {
  for (int c = 0; c < row.Count(); ++c) {
    TCellObj* cell = row.CellAt(c);
    if (!cell || cell->Content.Count() == 0) continue;
    // Height covers all rows the cell spans. With a height of 60, content of 20 and a CellRoom of
    // 6, 34 is free: the offset is 0 at the top, 17 in the middle and 34 at the bottom.
    int free = cell->Height - cell->ContentHeight - CellRoom();
    cell->VOffset = cell->VerticalAlign == 0 ? 0 : cell->VerticalAlign == 1 ? free / 2 : free;
    int widest = 0;
    cell->Content.LayOut(canvas, y + CellPad + CellGap + cell->VOffset,
                         std::max(0, cell->Width - CellRoom()), widest, position);
  }
}

int ThtmlTable::LayOut(plat::Canvas& canvas, int y, IndentManager& indents, int& maxWidth,
                       int& position) {
  TopY = y;
  FirstPosition = position;
  // The level is entered before the edges are read, since room is measured between them.
  indents.EnterLevel(y, ListLevel);
  int room = indents.RightEdgeAt(y) - indents.LeftEdgeAt(y);
  int width = room;
  if (GivenWidth > 0) width = WidthInPercent ? MulDiv(room, GivenWidth, 1000) : GivenWidth;
  // The closing gap comes off here and returns in gridWidth: half of a 600 room is 300, less a gap
  // of 2 leaves 298 for the columns, and a grid filling them is 300 again.
  width = std::max(width - CellGap, 20);
  Prepare();

  int generation = Generation();
  int target = TargetHeight();
  if (memo_.generation != generation || memo_.room != width || memo_.targetHeight != target) {
    // The memo is marked as holding nothing while its heights are rewritten in place, so an
    // exception partway cannot leave half-made heights under a matching key. On a match, cell
    // Width and ContentHeight are also reused from the earlier run.
    memo_.generation = -1;
    ChooseColumnWidths(canvas, width);
    MeasureRowHeights(canvas, memo_.rowHeights);
    memo_.generation = generation;
    memo_.room = width;
    memo_.targetHeight = target;
  }
  const std::vector<int>& heights = memo_.rowHeights;

  int64_t gridWidth = CellGap;
  for (int c = 0; c < ColumnCount; ++c) gridWidth += ColumnWidth(c);
  GridWidth = Saturate(gridWidth);
  int captionMax = 0;
  CaptionCell->ContentWidths(canvas, generation, CaptionMinWidth, captionMax);
  OverallWidth = std::max(GridWidth, CaptionMinWidth);

  // Cells laid out only for their height need not be placed: the layout
  // that follows for real places them.
  bool place = !Document || Document->TableHeightPass == 0;
  int top = y + (Floating ? FloatVGap : 0);
  int cy = top;
  int64_t height = 0;
  // The caption's place in the code decides its document positions: above, it takes them before
  // the cells; below, after them.
  if (CaptionAbove) {
    int widest = 0;
    CaptionHeight = CaptionCell->Content.LayOut(canvas, cy, OverallWidth, widest, position);
    height = CaptionHeight;
    cy += CaptionHeight;
  }
  for (int r = 0; r < RowList.Count(); ++r) {
    TCellList& row = *RowList[r];
    int band = heights[static_cast<size_t>(r)];
    row.BandHeight = band;
    // BandHeight is the row's own height, ReachHeight that of its tallest cell with spans
    // included. For rows of 20 and 30 and a cell spanning both, they are 20 and 50; PaintRow needs
    // the larger to keep drawing the cell once its first row has scrolled out.
    row.ReachHeight = 0;
    height += band;
    for (int c = 0; c < row.Count(); ++c) {
      TCellObj* cell = row.CellAt(c);
      if (!cell) continue;
      int64_t h = 0;
      for (int k = r; k < r + cell->RowsSpanned; ++k) h += heights[static_cast<size_t>(k)];
      cell->Height = Saturate(h);
      row.ReachHeight = std::max(row.ReachHeight, cell->Height);
    }
    if (place) PlaceCells(row, canvas, cy, position);
    cy = Saturate(int64_t{cy} + band);
  }
  height += CellGap;
  GridHeight = Saturate(height - (CaptionAbove ? CaptionHeight : 0));
  if (!CaptionAbove) {
    int widest = 0;
    CaptionHeight =
        CaptionCell->Content.LayOut(canvas, top + GridHeight, OverallWidth, widest, position);
    height += CaptionHeight;
  }

  BoxLeft = 0;
  // A table as wide as the room or wider starts at the left edge whatever its alignment. With 600
  // of room and a width of 400, centring gives 100 and right alignment 200.
  if (OverallWidth < room) {
    if (Alignment == 2)
      BoxLeft = (room - OverallWidth) / 2;
    else if (Alignment == 3)
      BoxLeft = room - OverallWidth;
  }
  BoxLeft += indents.LeftEdgeAt(TopY);
  // A caption wider than the grid widens the box, and the grid is centred in it.
  GridLeft = (OverallWidth - GridWidth) / 2 + BoxLeft;
  CharCount = position - FirstPosition;
  maxWidth = OverallWidth;

  // A floating table takes no height in the flow: it returns 0, so the next block starts at the
  // same y and is kept clear by the side record. PaintExtent keeps the real height, both gaps
  // included, for the clipping test in Paint.
  if (Floating) {
    height += 2 * FloatVGap;
    int extent = Saturate(height);
    indents.AddSideRecord(TopY, OverallWidth + FloatHGap + 1,
                          Alignment == 1 ? TFloatSide::Left : TFloatSide::Right, extent);
    PaintExtent = extent;
    BlockHeight = 0;
    return 0;
  }
  BlockHeight = PaintExtent = Saturate(height);
  return BlockHeight;
}
