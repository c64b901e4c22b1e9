// Pointing into a table (links, pictures, caret positions) and walking its
// text in document order (selection, search, position mapping).
#include "document/SectionList.h"
#include "tables/HtmlTable.h"

namespace {

// Which part of a table a point (relative to the grid or caption) is in.
enum class TPart { None, Caption, Grid };

}  // namespace

// Walks the rows from the top, adding up band heights and column widths, so it relies on the last
// layout's sizes and the X of the last paint. contentY is set only when a cell is found.
TCellObj* ThtmlTable::FindCellAt(int x, int y, int& contentY, int& rowTop) const {
  rowTop = 0;
  for (TCellList* row : RowList) {
    // Cells start in their own row: none below the point can hold it.
    if (rowTop > y) break;
    int cx = PaintX;
    for (int c = 0; c < row->Count(); ++c) {
      TCellObj* cell = row->CellAt(c);
      // The right and bottom edges are excluded, so neighbouring cells never both claim a point.
      // Height includes spanned rows, which lets a cell be found from the row it starts in even
      // when the point lies in a lower one.
      if (cell && cx <= x && x < cx + cell->Width && rowTop <= y && y < rowTop + cell->Height) {
        // With rowTop 20, gap 2, padding 1 and VOffset 5, a y of 40 becomes 40 - 20 - 8 = 12
        // within the content.
        contentY = y - rowTop - (CellGap + CellPad + cell->VOffset);
        return cell;
      }
      // Covered slots advance cx too; otherwise the cells to the right of a span would be looked
      // for too far left.
      cx += ColumnWidth(c);
    }
    rowTop += row->BandHeight;
  }
  return nullptr;
}

namespace {

// Turns a point relative to the table's top into a part and a Y relative
// to that part's top. Both bands include their right edge.
TPart PartAt(const ThtmlTable& t, int x, int& y) {
  // y is changed in place, and callers go on to use the changed value.
  if (t.Floating) y -= t.FloatVGap;
  // GridLeft and BoxLeft count from the same X, so their difference leads from the grid to the
  // box. PaintX 110, GridLeft 10 and BoxLeft 0 put the caption's left edge at 100.
  int captionLeft = t.PaintX + t.BoxLeft - t.GridLeft;
  auto inCaption = [&] { return captionLeft <= x && x <= captionLeft + t.OverallWidth; };
  auto inGrid = [&] { return t.PaintX <= x && x <= t.PaintX + t.GridWidth; };
  if (t.CaptionAbove) {
    if (y < t.CaptionHeight) return inCaption() ? TPart::Caption : TPart::None;
    y -= t.CaptionHeight;
    return inGrid() ? TPart::Grid : TPart::None;
  }
  // With the caption below, the grid's band comes first and the caption's Y counts from the grid's
  // bottom.
  if (y < t.GridHeight) return inGrid() ? TPart::Grid : TPart::None;
  y -= t.GridHeight;
  return inCaption() ? TPart::Caption : TPart::None;
}

}  // namespace

bool ThtmlTable::LinkAtPoint(plat::Canvas& canvas, int x, int y,
                             std::unique_ptr<TUrlTarget>& target, TFormControlObj*& control) {
  if (y > PaintExtent) return false;
  // PartAt has already made y relative to the part when a case runs. x is passed on unchanged,
  // since contents take it in the table's own X coordinates.
  switch (PartAt(*this, x, y)) {
    case TPart::Caption:
      return CaptionCell->Content.LinkAtPoint(canvas, x, y, target, control);
    case TPart::Grid: {
      int contentY = 0, rowTop = 0;
      TCellObj* cell = FindCellAt(x, y, contentY, rowTop);
      return cell && cell->Content.LinkAtPoint(canvas, x, contentY, target, control);
    }
    case TPart::None:
      break;
  }
  return false;
}

// Finds its content the same way as LinkAtPoint, so a link and a picture at one point are looked
// for in the same cell.
bool ThtmlTable::ImageAtPoint(int x, int y, TImageObj*& image, int& imageX, int& imageY) {
  if (y > PaintExtent) return false;
  switch (PartAt(*this, x, y)) {
    case TPart::Caption:
      return CaptionCell->Content.ImageAtPoint(x, y, image, imageX, imageY);
    case TPart::Grid: {
      int contentY = 0, rowTop = 0;
      TCellObj* cell = FindCellAt(x, y, contentY, rowTop);
      return cell && cell->Content.ImageAtPoint(x, contentY, image, imageX, imageY);
    }
    case TPart::None:
      break;
  }
  return false;
}

// Answers the caret position, or -1 when the point meets neither the caption nor a cell. The
// contents report lineTop from their own top, so it is moved back to the table's top here.
int ThtmlTable::CaretAtPoint(plat::Canvas& canvas, int x, int y, int& caretX, int& lineTop,
                             int& lineHeight, TCell*& cell, bool& inside) {
  // A floating table has no height in the flow, so it never gives a caret.
  if (y > BlockHeight) return -1;
  switch (PartAt(*this, x, y)) {
    case TPart::Caption: {
      int r = CaptionCell->Content.CaretAtPoint(canvas, x, y, caretX, cell, lineTop, lineHeight,
                                                inside);
      if (!CaptionAbove) lineTop += GridHeight;
      return r;
    }
    case TPart::Grid: {
      int contentY = 0, rowTop = 0;
      TCellObj* found = FindCellAt(x, y, contentY, rowTop);
      if (!found) return -1;
      int r = found->Content.CaretAtPoint(canvas, x, contentY, caretX, cell, lineTop, lineHeight,
                                          inside);
      // Undoes the subtractions of PartAt and FindCellAt. With rowTop 20, gap 2, padding 1,
      // VOffset 5 and a caption of 15 above, 43 is added.
      lineTop += rowTop + CellGap + CellPad + found->VOffset + (CaptionAbove ? CaptionHeight : 0);
      return r;
    }
    case TPart::None:
      break;
  }
  return -1;
}

// The first true from visit ends the walk and becomes the answer. Covered slots are passed over,
// so a spanning cell is visited once, at the slot where it starts.
template <typename Visit>
bool ThtmlTable::InDocumentOrder(Visit visit) {
  if (CaptionAbove && visit(CaptionCell->Content)) return true;
  for (TCellList* row : RowList)
    for (int c = 0; c < row->Count(); ++c)
      if (TCellObj* cell = row->CellAt(c); cell && visit(cell->Content)) return true;
  return !CaptionAbove && visit(CaptionCell->Content);
}

void ThtmlTable::CollectSelectedText(SelTextCount& collector) {
  InDocumentOrder([&collector](TCell& content) {
    content.CollectSelectedText(collector);
    // Answering false keeps the walk going, so text is collected from the caption and all cells.
    return false;
  });
}

int ThtmlTable::FindText(int from, const std::string& text, bool matchCase) {
  int result = -1;
  InDocumentOrder([&](TCell& content) {
    // A negative result means not found here and sends the walk on to the next content; the first
    // hit in document order wins.
    result = content.FindText(from, text, matchCase);
    return result >= 0;
  });
  return result;
}

int ThtmlTable::PositionToSource(int position) {
  int result = -1;
  InDocumentOrder([&](TCell& content) {
    result = content.PositionToSource(position);
    return result >= 0;
  });
  return result;
}

bool ThtmlTable::PositionToPoint(plat::Canvas& canvas, int position, int& x, int& y) {
  // The position just past the last character is let through, as a caret can stand there.
  // Positions before the table are left for the contents to refuse.
  if (CharCount == 0 || position > FirstPosition + CharCount) return false;
  return InDocumentOrder(
      [&](TCell& content) { return content.PositionToPoint(canvas, position, x, y); });
}

bool ThtmlTable::CharAt(int position, char& ch, TSectionBase*& block) {
  if (CharCount == 0 || position < FirstPosition || position > FirstPosition + CharCount)
    return false;
  // The caption is asked first even when it stands below the grid, unlike in InDocumentOrder.
  if (CaptionCell->Content.CharAt(position, ch, block)) return true;
  for (TCellList* row : RowList)
    for (int c = 0; c < row->Count(); ++c)
      if (TCellObj* cell = row->CellAt(c); cell && cell->Content.CharAt(position, ch, block))
        return true;
  return false;
}

// The first content with a non-negative answer decides, so the search direction matters when
// several could answer. Forward goes from the caption through the cells from first to last;
// backward is the exact reverse and reaches the caption last.
int ThtmlTable::SourceToPosition(int sourceIndex, bool snapBackward) {
  if (!snapBackward) {
    int r = CaptionCell->Content.SourceToPosition(sourceIndex, false);
    if (r >= 0) return r;
    for (TCellList* row : RowList)
      for (int c = 0; c < row->Count(); ++c)
        if (TCellObj* cell = row->CellAt(c)) {
          r = cell->Content.SourceToPosition(sourceIndex, false);
          if (r >= 0) return r;
        }
    return -1;
  }
  for (int i = RowList.Count() - 1; i >= 0; --i) {
    TCellList& row = *RowList[i];
    for (int c = row.Count() - 1; c >= 0; --c)
      if (TCellObj* cell = row.CellAt(c)) {
        int r = cell->Content.SourceToPosition(sourceIndex, true);
        if (r >= 0) return r;
      }
  }
  return CaptionCell->Content.SourceToPosition(sourceIndex, true);
}
