#pragma once
// The parts of a table's grid: one cell (TCellObj) and one row (TCellList).
//
// A cell wraps a TCell, a block list laid out and painted like a small
// document; the row keeps its cells in column slots. Before the table is
// prepared a row holds its cells in source order; preparation (TableGrid.h)
// turns column and row spans into slots that are covered but start no cell,
// so that every slot index is a column.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "document/BlockPool.h"
#include "document/Cell.h"
#include "platform/core/Color.h"

class TAttributeList;
class TSectionList;

class TCellObj {
 public:
  // attributes: the TD or TH tag's, or none (the caption).
  TCellObj(TSectionList* document, const TAttributeList* attributes, uint8_t verticalAlign);

  // The content's widths (each plus nothing: the table adds its spacing),
  // measured once per document layout; generation names the layout.
  void ContentWidths(plat::Canvas& canvas, int generation, int& minimum, int& maximum);
  // The content changed its fonts: measure again.
  void ForgetWidths() { measuredIn_ = -1; }

  // A table page has tens of thousands of cells: they live in the block
  // pool like the blocks, without a heap header each. The grid's passes
  // walk the cells in order, and the pool hands out the last freed first,
  // so rows and tables free their cells last first: the next page gets its
  // cells in rising addresses again. (Packed into 128 bytes, a cell made
  // the rows benchmark a tenth slower than at 136, the size of a text
  // block, so it is left at 136.)
  static void* operator new(size_t bytes) { return block_pool::Allocate(bytes); }
  static void operator delete(void* cell, size_t bytes) noexcept { block_pool::Free(cell, bytes); }

  // Each holds its content inside itself, one block instead of two.
  TCell Content;
  int ColumnsSpanned = 1;
  int RowsSpanned = 1;
  // Set by layout: sums over the covered columns and rows.
  int Width = 0;
  int Height = 0;
  // Set by layout: what the content needs.
  int ContentHeight = 0;
  int GivenHeight = 0;  // HEIGHT in pixels; 0 none
  // Set by layout: how far the content is pushed down for VALIGN.
  int VOffset = 0;
  // WIDTH in pixels, or tenths of a percent when WidthInPercent; 0 none.
  int GivenWidth = 0;
  uint8_t VerticalAlign = 0;  // 0 top, 1 middle, 2 bottom
  bool WidthInPercent = false;

 private:
  int measuredIn_ = -1;
  int minimum_ = 0;
  int maximum_ = 0;
};

// One column slot of a row. A slot either starts a cell or is covered by a
// cell that started left of it or above it; a short row simply has fewer
// slots. A table page has tens of thousands of slots, so a slot is one
// word: the address of the cell it owns (even), or its cover rows tagged
// by the lowest bit.
class TGridSlot {
 public:
  static TGridSlot Starting(std::unique_ptr<TCellObj> cell) {
    return TGridSlot(reinterpret_cast<uintptr_t>(cell.release()));
  }
  // coverRows: for a slot covered by a column span of a cell that also spans
  // rows, the rows the cover reaches down (itself included), so the slots
  // below are covered too; 0 otherwise. Rows beyond any table's count are
  // kept as the most a word holds: layout cuts them to the table anyway.
  static TGridSlot Cover(int coverRows) {
    const int rows = std::clamp(coverRows, 0, kMostCoverRows);
    return TGridSlot((static_cast<uintptr_t>(rows) << 1) | kCoveredTag);
  }

  TGridSlot(TGridSlot&& other) noexcept : word_(std::exchange(other.word_, 0)) {}
  TGridSlot& operator=(TGridSlot&& other) noexcept {
    if (this != &other) {
      Free();
      word_ = std::exchange(other.word_, 0);
    }
    return *this;
  }
  ~TGridSlot() { Free(); }

  // The cell that starts here, or none.
  TCellObj* Cell() const {
    return (word_ & kCoveredTag) ? nullptr : reinterpret_cast<TCellObj*>(word_);
  }
  bool Covered() const { return (word_ & kCoveredTag) != 0; }
  int CoverRows() const { return Covered() ? static_cast<int>(word_ >> 1) : 0; }
  void SetCoverRows(int rows) {
    if (Covered()) *this = Cover(rows);
  }

 private:
  static constexpr uintptr_t kCoveredTag = 1;
  // Shifted and tagged, this still fits a 32-bit word.
  static constexpr int kMostCoverRows = INT32_MAX >> 1;

  explicit TGridSlot(uintptr_t word) : word_(word) {}
  void Free() { delete Cell(); }

  uintptr_t word_;
};

class TCellList {
 public:
  TCellList() = default;
  TCellList(const TCellList&) = delete;
  TCellList& operator=(const TCellList&) = delete;
  // The cells go last first (see TCellObj).
  ~TCellList() {
    while (!Slots.empty()) Slots.pop_back();
  }
  // Rows live in the block pool too: a table page has thousands.
  static void* operator new(size_t bytes) { return block_pool::Allocate(bytes); }
  static void operator delete(void* row, size_t bytes) noexcept { block_pool::Free(row, bytes); }
  // Reads the TR tag's attributes (BGCOLOR only).
  void ReadRowAttributes(const TAttributeList& attributes);
  void Append(std::unique_ptr<TCellObj> cell) {
    Slots.push_back(TGridSlot::Starting(std::move(cell)));
  }
  int Count() const { return static_cast<int>(Slots.size()); }
  // The cell that starts at slot i, or none.
  TCellObj* CellAt(int i) const { return Slots[static_cast<size_t>(i)].Cell(); }

  std::vector<TGridSlot> Slots;
  int BandHeight = 0;   // set by layout
  int ReachHeight = 0;  // set by layout: the tallest cell starting here, spanned rows included
  bool HasBackColor = false;
  plat::TColor BackColor = 0;
};
