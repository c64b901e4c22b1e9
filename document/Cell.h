#pragma once
// TCell: an ordered list of blocks laid out and painted as one column with
// its own float and margin manager. The document is a cell; every table
// cell holds one.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/IndentManager.h"
#include "document/SectionBase.h"
#include "markup/FreeList.h"
#include "platform/core/Color.h"

// Raised by a block whose layout cannot proceed; the cell drops that block.
class EProcessError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TCell : public TFreeList<TSectionBase> {
 public:
  explicit TCell(TSectionList* document);
  ~TCell() override;

  // Appends a finished block (nothing for none): a text block closes its
  // buffer, and the block joins the document.
  void AddBlock(std::unique_ptr<TSectionBase> block);
  void RefreshFonts();
  // The first block whose bottom lies below y, with its top and index.
  TSectionBase* BlockAtY(int y, int& top, int& index) const;

  virtual int LayOut(plat::Canvas& canvas, int y, int width, int& widest, int& position);
  virtual void MeasureWidths(plat::Canvas& canvas, int& minimum, int& maximum);
  virtual int Paint(plat::Canvas& canvas, const plat::TRect& clip, int clipWidth, int x, int y);
  virtual bool LinkAtPoint(plat::Canvas& canvas, int x, int y,
                           std::unique_ptr<TUrlTarget>& target, TFormControlObj*& control);
  bool ImageAtPoint(int x, int y, TImageObj*& image, int& imageX, int& imageY);
  int CaretAtPoint(plat::Canvas& canvas, int x, int y, int& caretX, TCell*& cell, int& lineTop,
                   int& lineHeight, bool& inside);
  int FindText(int from, const std::string& text, bool matchCase);
  int PositionToSource(int position);
  int SourceToPosition(int sourceIndex, bool snapBackward);
  bool PositionToPoint(plat::Canvas& canvas, int position, int& x, int& y);
  bool CharAt(int position, char& ch, TSectionBase*& block);
  void CollectSelectedText(SelTextCount& collector);

  // Ordered so that nothing is padded: a page of tables has tens of
  // thousands of cells. The flag comes first, into the room the block
  // list leaves after its count.
  bool HasBackColor = false;
  TSectionList* Document;
  int TopY = 0;
  int FirstPosition = 0;
  int CharCount = 0;
  plat::TColor BackColor = plat::clWindow;
  IndentManager Indents;

 private:
  // Every kPaintMarkEvery-th block's place, noted by LayOut, so that a
  // paint of a few rows of a long page starts near them instead of asking
  // every block above whether it reaches down into the clip.
  struct PaintMark {
    int Block;             // the block's index
    int Top;               // its top, from the cell's top, as Paint adds it up
    int64_t ReachAbove;    // the lowest any block before it may paint to
  };
  static constexpr int kPaintMarkEvery = 32;
  // What a layout of a long cell leaves for painting. Short cells (most of
  // them) keep none of it: Paint walks their few blocks.
  struct PaintIndex {
    std::vector<PaintMark> Marks;
    int MarkedBlocks = -1;  // blocks laid out with the marks; -1 none
    int Height = 0;         // the sum of the block heights, as Paint adds it up
    bool TopsRise = true;   // no block has a negative height
  };
  // The mark to start a paint from: the last one above which no block
  // reaches below `clipTop` (relative to the cell's top).
  const PaintMark* PaintStart(int64_t clipTop) const;
  // Paint's walk when no index of these very blocks is at hand: a block
  // above the clip paints nothing, and once no block below has a negative
  // height, nor does any whose top is below the clip.
  int PaintEveryBlock(plat::Canvas& canvas, const plat::TRect& clip, int x, int y);

  std::unique_ptr<PaintIndex> paintIndex_;
};
