#pragma once
// The grid of a table: which column slot each cell occupies. Kept apart
// from the width distribution (ColumnWidths.h), which only reads it.
//
// ExpandSpans turns the rows' cells (in source order) into column slots:
// a cell spanning n columns is followed in its row by n - 1 covered slots,
// and a cell spanning rows covers its slot (and the slots of its column
// span) in each row below it. Spans are cut to the grid: a row span to the
// rows that exist, a column span so that the cell ends by the last slot
// the table may have. Rows may stay of different lengths; slots missing at
// the end of a short row stay missing.

#include <vector>

class TCellList;

namespace tables {

struct TGridShape {
  int ColumnCount = 0;
  // Some cell has a WIDTH in pixels.
  bool HasFixedCellWidth = false;
};

// Expands the spans of rows in place. Throws EProcessError "Table has too
// many Columns" when a row would need more than kMaxColumns slots; the
// rows are then left part-way and must not be expanded again.
TGridShape ExpandSpans(const std::vector<TCellList*>& rows);

}  // namespace tables
