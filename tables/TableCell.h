#pragma once
// The parts of a table's grid: one cell (TCellObj) and one row (TCellList).
//
// A cell wraps a TCell, a block list laid out and painted like a small
// document; the row keeps its cells in column slots. Before the table is
// prepared a row holds its cells in source order; preparation (TableGrid.h)
// turns column and row spans into slots that are covered but start no cell,
// so that every slot index is a column.

#include <cstdint>
#include <memory>
#include <vector>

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

  // A table page has tens of thousands of cells: each holds its content
  // inside itself, one heap block instead of two. (Not from the block pool:
  // the grid's passes walk the cells in order, and the heap hands a new
  // page's cells out in rising addresses where the pool gives the last freed
  // first.)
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
// slots.
struct TGridSlot {
  enum class Kind : uint8_t { Cell, Covered };

  static TGridSlot Starting(std::unique_ptr<TCellObj> cell) {
    TGridSlot slot;
    slot.Cell = std::move(cell);
    return slot;
  }
  // coverRows: for a slot covered by a column span of a cell that also spans
  // rows, the rows the cover reaches down (itself included), so the slots
  // below are covered too; 0 otherwise.
  static TGridSlot Cover(int coverRows) {
    TGridSlot slot;
    slot.SlotKind = Kind::Covered;
    slot.CoverRows = coverRows;
    return slot;
  }

  std::unique_ptr<TCellObj> Cell;
  Kind SlotKind = Kind::Cell;
  int CoverRows = 0;
};

class TCellList {
 public:
  // Reads the TR tag's attributes (BGCOLOR only).
  void ReadRowAttributes(const TAttributeList& attributes);
  void Append(std::unique_ptr<TCellObj> cell) {
    Slots.push_back(TGridSlot::Starting(std::move(cell)));
  }
  int Count() const { return static_cast<int>(Slots.size()); }
  // The cell that starts at slot i, or none.
  TCellObj* CellAt(int i) const { return Slots[static_cast<size_t>(i)].Cell.get(); }

  std::vector<TGridSlot> Slots;
  int BandHeight = 0;   // set by layout
  int ReachHeight = 0;  // set by layout: the tallest cell starting here, spanned rows included
  bool HasBackColor = false;
  plat::TColor BackColor = 0;
};
