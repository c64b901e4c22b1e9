#pragma once
// Bounds that keep a table's arithmetic and memory sound whatever the page
// asks for.

namespace tables {

// Column slots a table may have; a wider table cannot be laid out.
constexpr int kMaxColumns = 200;
// The largest pixel size a WIDTH or HEIGHT is taken at. Sums of a few
// hundred columns or rows of it stay far inside the int range.
constexpr int kMaxPixels = 100000;

}  // namespace tables
