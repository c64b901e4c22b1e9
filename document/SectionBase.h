#pragma once
// TSectionBase: one block of a laid-out page, and the block interface every
// block answers (layout, painting, hit tests, text search, position
// mapping, copying). The base class gives the answers of a block that holds
// no text: it takes its height from BlockHeight and occupies no caret
// positions.
//
// Coordinates: LayOut and Paint receive the absolute document Y of the
// block's top; hit tests receive X on the drawing surface and Y relative to
// the block's top.

#include <memory>
#include <string>

#include "document/BlockPool.h"
#include "platform/core/Canvas.h"

class TSectionList;
class TCell;
class IndentManager;
class TUrlTarget;
class TImageObj;
class TFormControlObj;
class SelTextCount;

class TSectionBase {
 public:
  explicit TSectionBase(TSectionList* document) : Document(document) {}
  TSectionBase(const TSectionBase&) = delete;
  TSectionBase& operator=(const TSectionBase&) = delete;
  virtual ~TSectionBase() = default;

  // Blocks live in the block pool (document/BlockPool.h); the destructor
  // being virtual, a block goes back with its own class's size.
  static void* operator new(size_t bytes) { return block_pool::Allocate(bytes); }
  static void operator delete(void* block, size_t bytes) noexcept {
    block_pool::Free(block, bytes);
  }

  // Joins the block to a document and brings its metrics up to date.
  void Attach(TSectionList* document) {
    Document = document;
    UpdateMetrics();
  }

  // Called once by the cell that receives the block, when its content is
  // complete (text blocks close their buffer here).
  virtual void FinishText() {}

  // The class name, for layout dumps.
  virtual const char* KindName() const = 0;

  // --- the block interface ---
  virtual void CollectSelectedText(SelTextCount& collector) { (void)collector; }
  // Lays the block out with its top at document Y y; widest is raised to the
  // widest thing in it; position is the caret position of its first
  // character and is advanced past its characters. Returns BlockHeight.
  virtual int LayOut(plat::Canvas& canvas, int y, IndentManager& indents, int& widest,
                     int& position);
  // Paints the part inside clip; returns the Y below the block.
  virtual int Paint(plat::Canvas& canvas, const plat::TRect& clip, int y, int x,
                    IndentManager& indents);
  // How far below its top, at most, the block's last layout lets it paint:
  // a paint whose clip begins lower leaves the block untouched.
  virtual int PaintReach() const { return BlockHeight > PaintExtent ? BlockHeight : PaintExtent; }
  virtual bool LinkAtPoint(plat::Canvas& canvas, int x, int y,
                           std::unique_ptr<TUrlTarget>& target, TFormControlObj*& control) {
    (void)canvas, (void)x, (void)y, (void)target, (void)control;
    return false;
  }
  virtual bool ImageAtPoint(int x, int y, TImageObj*& image, int& imageX, int& imageY) {
    (void)x, (void)y, (void)image, (void)imageX, (void)imageY;
    return false;
  }
  // The caret position at a point, or -1.
  virtual int CaretAtPoint(plat::Canvas& canvas, int x, int y, int& caretX, int& lineTop,
                           int& lineHeight, TCell*& cell, bool& inside) {
    (void)canvas, (void)x, (void)y, (void)caretX, (void)lineTop, (void)lineHeight, (void)cell,
        (void)inside;
    return -1;
  }
  virtual int FindText(int from, const std::string& text, bool matchCase) {
    (void)from, (void)text, (void)matchCase;
    return -1;
  }
  virtual int PositionToSource(int position) {
    (void)position;
    return -1;
  }
  virtual int SourceToPosition(int sourceIndex, bool snapBackward) {
    (void)sourceIndex, (void)snapBackward;
    return -1;
  }
  virtual bool PositionToPoint(plat::Canvas& canvas, int position, int& x, int& y) {
    (void)canvas, (void)position, (void)x, (void)y;
    return false;
  }
  virtual bool CharAt(int position, char& ch, TSectionBase*& block) {
    (void)position, (void)ch, (void)block;
    return false;
  }
  // A document default changed.
  virtual void RefreshFonts() { UpdateMetrics(); }
  // Recomputes what depends on the document's base font size.
  virtual void UpdateMetrics() {}
  virtual void MeasureWidths(plat::Canvas& canvas, int& minimum, int& maximum) {
    (void)canvas;
    minimum = maximum = 0;
  }

  TSectionList* Document;
  int BlockHeight = 0;
  // How far below the block's top painting may reach (floats hanging out).
  int PaintExtent = 0;
  int TopY = 0;
  int FirstPosition = 0;
  int CharCount = 0;
};
