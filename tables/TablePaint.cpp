// Painting a table: the caption, cell backgrounds and contents, bevelled
// borders and the border colour in the spacing between cells.
#include <algorithm>
#include <vector>

#include "document/SectionList.h"
#include "document/SharedRoutines.h"
#include "tables/HtmlTable.h"

namespace {

// Surface Y range that fills and frames are limited to, so that no
// coordinate ever leaves what a drawing surface can take, however tall the
// document.
constexpr int kSurfaceTop = -200;
constexpr int kSurfaceBottom = 3000;

// Fills area less the rectangles of cutOut: the strips between and around
// the cells. The area is cut into bands at every top and bottom of a
// rectangle; in each band the stretches no rectangle covers are filled.
void FillAreaMinus(plat::Canvas& canvas, const plat::TRect& area,
                   const std::vector<plat::TRect>& cutOut) {
  if (area.IsEmpty()) return;
  std::vector<int> edges{area.Top, area.Bottom};
  for (const plat::TRect& r : cutOut) {
    if (r.Top > area.Top && r.Top < area.Bottom) edges.push_back(r.Top);
    if (r.Bottom > area.Top && r.Bottom < area.Bottom) edges.push_back(r.Bottom);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<std::pair<int, int>> covered;
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    int top = edges[i], bottom = edges[i + 1];
    covered.clear();
    for (const plat::TRect& r : cutOut)
      if (r.Top <= top && r.Bottom >= bottom && r.Left < r.Right)
        covered.emplace_back(r.Left, r.Right);
    std::sort(covered.begin(), covered.end());
    int x = area.Left;
    for (const auto& [left, right] : covered) {
      if (left > x) canvas.FillRect({x, top, std::min(left, area.Right), bottom});
      x = std::max(x, right);
      if (x >= area.Right) break;
    }
    if (x < area.Right) canvas.FillRect({x, top, area.Right, bottom});
  }
}

}  // namespace

int ThtmlTable::PaintReach() const {
  // A floating table is drawn below its place by its gap.
  return (Floating ? FloatVGap : 0) + std::max(BlockHeight, PaintExtent);
}

int ThtmlTable::Paint(plat::Canvas& canvas, const plat::TRect& clip, int y, int x,
                      IndentManager& indents) {
  (void)indents;
  int result = y + BlockHeight;
  int offset = Document->ScrollY;
  int top = y + (Floating ? FloatVGap : 0);
  if (top + PaintExtent - offset < clip.Top || top - offset >= clip.Bottom) return result;
  int gridX = x + GridLeft;
  PaintX = gridX;
  PaintY = top;
  if (CaptionAbove) {
    CaptionCell->Content.Paint(canvas, clip, OverallWidth, x + BoxLeft, top);
    top += CaptionHeight;
  }
  int gridTop = top;
  std::vector<plat::TRect> cutOut;
  std::vector<plat::TRect>* cells = HasBorderColor ? &cutOut : nullptr;
  int rowY = gridTop;
  for (TCellList* row : RowList) rowY = PaintRow(*row, canvas, clip, gridX, rowY, cells);
  if (HasBorderColor) {
    plat::TRect area{gridX, std::max(clip.Top - 1, gridTop - offset), gridX + GridWidth,
                     std::min(clip.Bottom, gridTop + GridHeight - offset)};
    canvas.SetBrushStyle(plat::BrushStyle::bsSolid);
    canvas.SetBrushColor(BorderColor | plat::PaletteRelative);
    FillAreaMinus(canvas, area, cutOut);
  }
  if (Border)
    DrawBevelFrame(Document->BackColor, canvas, gridX, gridTop - offset, gridX + GridWidth - 1,
                   rowY + CellGap - offset - 1, true);
  if (!CaptionAbove)
    CaptionCell->Content.Paint(canvas, clip, OverallWidth, x + BoxLeft, gridTop + GridHeight);
  return result;
}

int ThtmlTable::PaintRow(TCellList& row, plat::Canvas& canvas, const plat::TRect& clip, int x,
                         int y, std::vector<plat::TRect>* cutOut) {
  int offset = Document->ScrollY;
  int sy = y - offset;
  int below = y + row.BandHeight;
  if (sy + row.ReachHeight < clip.Top || sy >= clip.Bottom) return below;
  int cx = x;
  for (int c = 0; c < row.Count(); ++c) {
    TCellObj* cell = row.CellAt(c);
    // An empty cell draws neither background nor frame: the spacing (or
    // the border colour) shows through.
    if (cell && cell->Content.Count() > 0) {
      TCell& content = cell->Content;
      if (content.HasBackColor) {
        canvas.SetBrushStyle(plat::BrushStyle::bsSolid);
        canvas.SetBrushColor(content.BackColor | plat::PaletteRelative);
        canvas.FillRect({cx + CellGap, std::max(sy + CellGap, kSurfaceTop), cx + cell->Width,
                         std::min(sy + cell->Height, kSurfaceBottom)});
      }
      content.Paint(canvas, clip, cell->Width - CellRoom(), cx + CellPad + CellGap,
                    y + CellPad + CellGap + cell->VOffset);
      if (Border)
        DrawBevelFrame(Document->BackColor, canvas, cx + CellGap - 1, sy + CellGap - 1,
                       cx + cell->Width, sy + cell->Height, false);
      if (cutOut) {
        int e = Border ? 1 : 0;
        cutOut->push_back({cx + CellGap - e, std::max(sy + CellGap - e, kSurfaceTop),
                           cx + cell->Width + e, std::min(sy + cell->Height + e, kSurfaceBottom)});
      }
    }
    cx += ColumnWidth(c);
  }
  return below;
}
