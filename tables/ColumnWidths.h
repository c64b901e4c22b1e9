#pragma once
// How a table shares its width between its column slots. Pure arithmetic
// over per-slot arrays: the table measures its cells and feeds each cell's
// widths in here (span by span), then asks for the widths of the slots.
//
// Every slot width includes two cell paddings and one cell spacing (the
// table adds that room to each cell's measure before it feeds it in).
// Percentages are in tenths of a percent (50% is 500). Proportions use the
// rounding MulDiv; "div" in the comments is integer division.

#include <array>

#include "tables/TableLimits.h"

namespace tables {

using ColumnArray = std::array<int, kMaxColumns + 1>;

struct ColumnMeasure {
  ColumnArray Mins{};
  ColumnArray Maxs{};
  int TotalMin = 0;
  int TotalMax = 0;

  void Clear() { *this = ColumnMeasure{}; }
  // TotalMin and TotalMax over the first count slots.
  void SumTotals(int count);
};

// A cell starting at slot c that spans span slots, with its measured
// minimum and maximum and its share p of the table (0 when it has none):
// raises the slots it covers so they hold it. Percentages are kept in
// percents. Spans of more than one slot must be fed after all narrower ones.
void AddCell(ColumnMeasure& m, ColumnArray& percents, int c, int span, int cellMin, int cellMax,
             int p);
// The same when the widths come from cells with pixel widths: no
// percentages, and a span's excess is spread in proportion to what its
// slots already hold.
void AddFixedCell(ColumnMeasure& m, int c, int span, int cellMin, int cellMax);

// The minima when they do not fit the room, the maxima when those fit, and
// otherwise each slot between the two in proportion to its stretch.
void SpreadBetweenMinAndMax(const ColumnMeasure& m, int count, int room, ColumnArray& widths);

// A table without a width of its own: percentages (when they add up to at
// most 100%) take their share of the width the table needs, not of the
// room; columns whose minimum does not fit their share lose it.
// Modifies m and percents as it goes.
void DistributeFree(ColumnMeasure& m, ColumnArray& percents, int count, int room,
                    ColumnArray& widths);

// A table with a width whose minima fit: percentages get their share of the
// room (never below a minimum), what is left goes to the free slots, and
// the widths add up to the room exactly.
void DistributeToWidth(const ColumnMeasure& m, const ColumnArray& percents, int count, int room,
                       ColumnArray& widths);

}  // namespace tables
