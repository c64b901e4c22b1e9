#include "tables/TableGrid.h"

#include <algorithm>

#include "document/Cell.h"
#include "tables/TableCell.h"
#include "tables/TableLimits.h"

namespace tables {

namespace {

[[noreturn]] void TooManyColumns() { throw EProcessError("Table has too many Columns"); }

}  // namespace

TGridShape ExpandSpans(const std::vector<TCellList*>& rows) {
  TGridShape shape;
  // Column spans, row by row. A span is cut where it would carry the cell
  // past the last slot, so COLSPAN=100000 makes one wide cell rather than a
  // row of a hundred thousand slots.
  for (TCellList* row : rows) {
    if (row->Count() > kMaxColumns) TooManyColumns();
    std::vector<TGridSlot> expanded;
    expanded.reserve(row->Slots.size());
    for (TGridSlot& slot : row->Slots) {
      TCellObj* cell = slot.Cell();
      int start = static_cast<int>(expanded.size());
      if (cell->GivenWidth > 0 && !cell->WidthInPercent) shape.HasFixedCellWidth = true;
      cell->ColumnsSpanned = std::clamp(cell->ColumnsSpanned, 1, std::max(1, kMaxColumns - start));
      int span = cell->ColumnsSpanned;
      int coverRows = cell->RowsSpanned > 1 ? cell->RowsSpanned : 0;
      expanded.push_back(std::move(slot));
      for (int k = 1; k < span; ++k) expanded.push_back(TGridSlot::Cover(coverRows));
      if (static_cast<int>(expanded.size()) > kMaxColumns) TooManyColumns();
    }
    row->Slots = std::move(expanded);
    shape.ColumnCount = std::max(shape.ColumnCount, row->Count());
  }

  // Row spans, column by column, so a slot covered from above pushes the
  // later cells of its row one slot right before their own spans are
  // looked at.
  int rowCount = static_cast<int>(rows.size());
  for (int c = 0; c < shape.ColumnCount; ++c) {
    for (int r = 0; r < rowCount; ++r) {
      std::vector<TGridSlot>& slots = rows[static_cast<size_t>(r)]->Slots;
      if (c >= static_cast<int>(slots.size())) continue;
      TGridSlot& slot = slots[static_cast<size_t>(c)];
      int reach = 0;
      if (TCellObj* cell = slot.Cell()) {
        cell->RowsSpanned = std::min(cell->RowsSpanned, rowCount - r);
        reach = cell->RowsSpanned;
      } else if (slot.Covered()) {
        slot.SetCoverRows(std::min(slot.CoverRows(), rowCount - r));
        reach = slot.CoverRows();
      }
      for (int below = r + 1; below < r + reach; ++below) {
        std::vector<TGridSlot>& under = rows[static_cast<size_t>(below)]->Slots;
        while (static_cast<int>(under.size()) < c) under.push_back(TGridSlot::Cover(0));
        under.insert(under.begin() + c, TGridSlot::Cover(0));
        if (static_cast<int>(under.size()) > kMaxColumns) TooManyColumns();
      }
    }
  }
  shape.ColumnCount = 0;
  for (TCellList* row : rows) shape.ColumnCount = std::max(shape.ColumnCount, row->Count());
  return shape;
}

}  // namespace tables
