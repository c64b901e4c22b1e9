#pragma once
// ThtmlTable: a table, one block of a cell's block list. It owns its rows
// (TCellList) and cells (TCellObj) and a caption cell, and answers every
// block operation by handing it to the caption and the cells.
//
// The grid of column slots comes from TableGrid.h, the sharing of widths
// from ColumnWidths.h; this class measures, lays out, paints and points.
// Percentages are in tenths of a percent throughout (50% is 500).
//
// Layout work is done once per document layout: a cell's widths are
// measured once, and a table laid out again for the same room keeps its
// column widths and row heights and only places its cells anew. Without
// that, every level of nesting would double the work of the levels inside.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "markup/FreeList.h"
#include "document/SectionBase.h"
#include "platform/core/Color.h"
#include "tables/ColumnWidths.h"
#include "tables/TableCell.h"

class TAttributeList;
class TCell;

class ThtmlTable : public TSectionBase {
 public:
  // alignment: the one in force where the table opened (0 to 3); owner: the
  // cell (or the document) that receives the table; listLevel: the list
  // nesting level at the table's place.
  ThtmlTable(TSectionList* document, const TAttributeList& attributes, uint8_t alignment,
             TCell* owner, int listLevel);
  ~ThtmlTable() override;

  const char* KindName() const override { return "ThtmlTable"; }

  // The span preparation: colours passed down from owner, table and rows,
  // and the grid of column slots. Runs at the start of every measure and
  // layout; does its main work once. Throws EProcessError for a table of
  // more than 200 column slots.
  void Prepare();

  // --- the block interface ---
  void CollectSelectedText(SelTextCount& collector) override;
  int LayOut(plat::Canvas& canvas, int y, IndentManager& indents, int& maxWidth,
             int& position) override;
  int PaintReach() const override;
  int Paint(plat::Canvas& canvas, const plat::TRect& clip, int y, int x,
            IndentManager& indents) override;
  bool LinkAtPoint(plat::Canvas& canvas, int x, int y, std::unique_ptr<TUrlTarget>& target,
                   TFormControlObj*& control) override;
  bool ImageAtPoint(int x, int y, TImageObj*& image, int& imageX, int& imageY) override;
  int CaretAtPoint(plat::Canvas& canvas, int x, int y, int& caretX, int& lineTop, int& lineHeight,
                   TCell*& cell, bool& inside) override;
  int FindText(int from, const std::string& text, bool matchCase) override;
  int PositionToSource(int position) override;
  int SourceToPosition(int sourceIndex, bool snapBackward) override;
  bool PositionToPoint(plat::Canvas& canvas, int position, int& x, int& y) override;
  bool CharAt(int position, char& ch, TSectionBase*& block) override;
  void RefreshFonts() override;
  void MeasureWidths(plat::Canvas& canvas, int& minimum, int& maximum) override;

  // Room each cell keeps around its content: two paddings and one spacing.
  int CellRoom() const { return 2 * CellPad + CellGap; }
  // Top of the grid relative to the table's top (caption and float gap).
  int GridTopOffset() const;

  TFreeList<TCellList> RowList;
  std::unique_ptr<TCellObj> CaptionCell;
  bool Prepared = false;
  bool Border = false;
  bool CaptionAbove = true;
  int GridLeft = 0;       // set by layout: X of the grid from the X the table is painted at
  int BoxLeft = 0;        // set by layout: X of the whole box (caption included) from that X
  uint8_t Alignment = 0;  // 0 none, 1 left, 2 centre, 3 right
  bool Floating = false;
  int ColumnCount = 0;
  int GridWidth = 0;
  int OverallWidth = 0;
  int GivenWidth = 0;  // pixels, or tenths of a percent when WidthInPercent; 0 none
  bool WidthInPercent = false;
  int GivenHeight = 0;  // pixels, or tenths of a percent when HeightInPercent; 0 none
  bool HeightInPercent = false;
  bool HasFixedCellWidth = false;
  int CaptionHeight = 0;
  int GridHeight = 0;
  int CellPad = 1;
  int CellGap = 2;
  int CaptionMinWidth = 0;
  // Each column's width from the last layout (0 for a column past them):
  // as many as the table has columns, where a fixed array for the most a
  // table may have would make each table 1.6 KB larger.
  int ColumnWidth(int c) const {
    const size_t k = static_cast<size_t>(c);
    return c >= 0 && k < columnWidths_.size() ? columnWidths_[k] : 0;
  }
  int FloatHGap = 5;
  int FloatVGap = 0;
  int ListLevel = 0;
  int PaintX = 0;  // X of the grid at the last paint
  int PaintY = 0;  // document Y of the table at the last paint
  bool HasBackColor = false;
  plat::TColor BackColor = 0;
  bool HasBorderColor = false;
  plat::TColor BorderColor = 0;
  TCell* OwnerCell;

 private:
  // What one layout learnt that a second layout for the same room, in the
  // same document layout, can reuse.
  struct TLayoutMemo {
    int generation = -1;
    int room = 0;
    int targetHeight = 0;
    std::vector<int> rowHeights;
  };

  int Generation() const;
  void MeasureColumns(plat::Canvas& canvas, int widthBase, tables::ColumnMeasure& m,
                      tables::ColumnArray& percents);
  void MeasureColumnsFixed(plat::Canvas& canvas, tables::ColumnMeasure& m);
  // Visits every cell once per span width, narrow spans first.
  template <typename Visit>
  void ForCellsBySpan(Visit visit);
  void ChooseColumnWidths(plat::Canvas& canvas, int room);
  void MeasureRowHeights(plat::Canvas& canvas, std::vector<int>& heights);
  int TargetHeight() const;
  void PlaceCells(TCellList& row, plat::Canvas& canvas, int y, int& position);
  // The grid search of the pointing operations; y relative to the grid's
  // top. Answers the cell and the y within its content.
  TCellObj* FindCellAt(int x, int y, int& contentY, int& rowTop) const;
  // Calls visit on the caption's and every cell's content in document
  // order until it answers true.
  template <typename Visit>
  bool InDocumentOrder(Visit visit);
  // Paints one row with its top at document Y y and answers the Y below
  // it; the boxes of the cells it drew go into cutOut when there is one.
  int PaintRow(TCellList& row, plat::Canvas& canvas, const plat::TRect& clip, int x, int y,
               std::vector<plat::TRect>* cutOut);

  bool prepareFailed_ = false;
  int measuredIn_ = -1;
  int measuredMin_ = 0;
  int measuredMax_ = 0;
  TLayoutMemo memo_;
  std::vector<int> columnWidths_;  // set by ChooseColumnWidths
};
