/*
 * Stacks blocks into one column: a block's top is the sum of the BlockHeight values before it, and
 * painting and hit tests rebuild that sum as they walk. LayOut has to come before Paint, since it
 * sets the available width, the character range and, for long cells, the marks Paint starts from.
 * Searches and position conversions ask the blocks in turn and take the first answer; a negative
 * number or false means no block had one.
 */
#include "document/Cell.h"

#include <algorithm>

#include "document/DocumentHost.h"
#include "document/SectionList.h"
#include "markup/UrlTarget.h"

TCell::TCell(TSectionList* document)
    : Document(document) {}

TCell::~TCell() = default;

void TCell::AddBlock(std::unique_ptr<TSectionBase> block) {
  if (!block) return;
  TSectionBase* added = Add(std::move(block));
  added->FinishText();
  added->Attach(Document);
}

void TCell::RefreshFonts() {
  for (TSectionBase* block : *this) block->RefreshFonts();
}

// Heights 10, 0 and 20 with y = 10 give the third block, top 10 and index 2: a block without
// height is passed over. At or past the total height the result is null, and top and index keep
// their old values.
TSectionBase* TCell::BlockAtY(int y, int& top, int& index) const {
  int sum = 0;
  for (int i = 0; i < Count(); ++i) {
    TSectionBase* block = (*this)[i];
    if (sum + block->BlockHeight > y) {
      top = sum;
      index = i;
      return block;
    }
    sum += block->BlockHeight;
  }
  return nullptr;
}

// Both widest and position run on from the caller's values: widest only grows, and each block
// moves position past its own characters.
int TCell::LayOut(plat::Canvas& canvas, int y, int width, int& widest, int& position) {
  Indents.RemoveAll();
  Indents.SetLimits(0, width);
  Indents.AvailWidth = width;
  TopY = y;
  FirstPosition = position;
  // The tops as Paint will add them up (block heights, which a block may
  // report differently from its layout's result) and the lowest reach so
  // far. A cell of few blocks is painted from its first: it keeps no index.
  const bool marking = Count() > kPaintMarkEvery;
  if (!marking) {
    paintIndex_.reset();
  } else if (!paintIndex_) {
    paintIndex_ = std::make_unique<PaintIndex>();
  } else {
    paintIndex_->Marks.clear();
    // Stays -1 until the loop below has finished, so if another kind of exception leaves this
    // layout halfway, Paint finds a count that doesn't match and ignores the marks.
    paintIndex_->MarkedBlocks = -1;
    paintIndex_->TopsRise = true;
  }
  int paintTop = 0;
  int64_t reach = INT64_MIN;
  int sum = 0;
  // The index advances only after a successful layout; after a Delete the next block has moved
  // into slot i.
  for (int i = 0; i < Count();) {
    TSectionBase* block = (*this)[i];
    try {
      int blockWidest = 0;
      int h = block->LayOut(canvas, y + sum, Indents, blockWidest, position);
      sum += h;
      widest = std::max(widest, blockWidest);
      if (marking) {
        // Noted before this block's own reach is added, so the mark speaks only for the blocks
        // above it. A cell of 100 blocks gets marks at 0, 32, 64 and 96.
        if (i % kPaintMarkEvery == 0) paintIndex_->Marks.push_back({i, paintTop, reach});
        reach = std::max(reach, int64_t{paintTop} + block->PaintReach());
        if (block->BlockHeight < 0) paintIndex_->TopsRise = false;
        paintTop = static_cast<int>(static_cast<unsigned>(paintTop) +
                                    static_cast<unsigned>(block->BlockHeight));
      }
      ++i;
    } catch (const EProcessError& e) {
      // The block is given up; the rest of the page still lays out.
      if (Document && Document->Host) Document->Host->ReportLayoutError(e.what());
      Delete(i);
    }
  }
  CharCount = position - FirstPosition;
  if (marking) {
    paintIndex_->MarkedBlocks = Count();
    paintIndex_->Height = paintTop;
  }
  // A float may hang below the last block, and the cell must be tall enough to hold it. Float
  // bottoms count from the same origin as TopY, hence the subtraction.
  return std::max(sum, Indents.LowestFloatBottom() - TopY);
}

const TCell::PaintMark* TCell::PaintStart(int64_t clipTop) const {
  const std::vector<PaintMark>& marks = paintIndex_->Marks;
  // ReachAbove is a running maximum, so the marks are sorted by it and can be searched by halves.
  // With reaches INT64_MIN, 700 and 1500 and a clipTop of 1000, painting starts at the second
  // mark, block 32.
  auto past = std::partition_point(marks.begin(), marks.end(),
                                   [clipTop](const PaintMark& m) { return m.ReachAbove < clipTop; });
  return past == marks.begin() ? nullptr : &*(past - 1);
}

void TCell::MeasureWidths(plat::Canvas& canvas, int& minimum, int& maximum) {
  minimum = maximum = 0;
  for (TSectionBase* block : *this) {
    int mn = 0, mx = 0;
    block->MeasureWidths(canvas, mn, mx);
    minimum = std::max(minimum, mn);
    maximum = std::max(maximum, mx);
  }
}

int TCell::Paint(plat::Canvas& canvas, const plat::TRect& clip, int clipWidth, int x, int y) {
  Indents.SetLimits(x, x + Indents.AvailWidth);
  Indents.PaintClipWidth = clipWidth;
  if (!Document) {
    for (TSectionBase* block : *this) y = block->Paint(canvas, clip, y, x, Indents);
    return y;
  }
  const int count = Count();
  // A block added or removed since the layout changes the count, and the marks no longer fit.
  if (!paintIndex_ || paintIndex_->MarkedBlocks != count) return PaintEveryBlock(canvas, clip, x, y);
  // A block above the clip paints nothing, nor does one whose top is below
  // it; blocks that start higher are no lower, unless a height is negative.
  const PaintIndex& index = *paintIndex_;
  const int scrollY = Document->ScrollY;
  const int end = static_cast<int>(static_cast<unsigned>(y) + static_cast<unsigned>(index.Height));
  int first = 0, top = y;
  // The clip is in scrolled coordinates and the marks count from the cell's top: clip.Top 0,
  // ScrollY 5000 and y 200 look for 4800.
  if (const PaintMark* mark = PaintStart(int64_t{clip.Top} + scrollY - y)) {
    first = mark->Block;
    top = static_cast<int>(static_cast<unsigned>(y) + static_cast<unsigned>(mark->Top));
  }
  for (int i = first; i < count; ++i) {
    if (index.TopsRise && int64_t{top} - scrollY >= clip.Bottom) return end;
    top = (*this)[i]->Paint(canvas, clip, top, x, Indents);
  }
  return top;
}

int TCell::PaintEveryBlock(plat::Canvas& canvas, const plat::TRect& clip, int x, int y) {
  const int count = Count();
  const int scrollY = Document->ScrollY;
  int lastDrop = count;  // the last block with a negative height; count: not looked for yet
  for (int i = 0; i < count; ++i) {
    if (int64_t{y} - scrollY >= clip.Bottom) {
      // The search for a negative height runs at most once, and only when a block starts below the
      // clip.
      if (lastDrop == count) {
        lastDrop = -1;
        for (int j = count - 1; j >= 0 && lastDrop < 0; --j)
          if ((*this)[j]->BlockHeight < 0) lastDrop = j;
      }
      // While a negative height is still to come, at i or later, a following block could move back
      // up into the clip, so the walk goes on.
      if (lastDrop < i) {
        // The rest paints nothing: the bottom is where their heights end.
        unsigned bottom = static_cast<unsigned>(y);
        for (; i < count; ++i) bottom += static_cast<unsigned>((*this)[i]->BlockHeight);
        return static_cast<int>(bottom);
      }
    }
    y = (*this)[i]->Paint(canvas, clip, y, x, Indents);
  }
  return y;
}

bool TCell::LinkAtPoint(plat::Canvas& canvas, int x, int y, std::unique_ptr<TUrlTarget>& target,
                        TFormControlObj*& control) {
  target.reset();
  control = nullptr;
  int sum = 0;
  for (TSectionBase* block : *this) {
    // Tested against PaintExtent but advanced by BlockHeight, so a block that draws past its
    // height can still be hit there. Where blocks overlap, the first with a link wins.
    if (y >= sum && y < sum + block->PaintExtent &&
        block->LinkAtPoint(canvas, x, y - sum, target, control))
      return true;
    sum += block->BlockHeight;
  }
  return false;
}

bool TCell::ImageAtPoint(int x, int y, TImageObj*& image, int& imageX, int& imageY) {
  image = nullptr;
  int sum = 0;
  for (TSectionBase* block : *this) {
    if (y >= sum && y < sum + block->PaintExtent &&
        block->ImageAtPoint(x, y - sum, image, imageX, imageY))
      return true;
    sum += block->BlockHeight;
  }
  return false;
}

int TCell::CaretAtPoint(plat::Canvas& canvas, int x, int y, int& caretX, TCell*& cell,
                        int& lineTop, int& lineHeight, bool& inside) {
  int top = 0, index = 0;
  TSectionBase* block = BlockAtY(y, top, index);
  if (!block) return -1;
  int result = block->CaretAtPoint(canvas, x, y - top, caretX, lineTop, lineHeight, cell, inside);
  lineTop += top;
  // A cell already set, as by a nested table cell, is kept; the caller must pass null for this one
  // to be reported.
  if (result >= 0 && !cell) cell = this;
  return result;
}

int TCell::FindText(int from, const std::string& text, bool matchCase) {
  for (TSectionBase* block : *this) {
    int r = block->FindText(from, text, matchCase);
    if (r >= 0) return r;
  }
  return -1;
}

int TCell::PositionToSource(int position) {
  for (TSectionBase* block : *this) {
    int r = block->PositionToSource(position);
    if (r >= 0) return r;
  }
  return -1;
}

int TCell::SourceToPosition(int sourceIndex, bool snapBackward) {
  // Going backward, the last block with an answer wins instead of the first.
  if (snapBackward) {
    for (int i = Count() - 1; i >= 0; --i) {
      int r = (*this)[i]->SourceToPosition(sourceIndex, true);
      if (r >= 0) return r;
    }
  } else {
    for (TSectionBase* block : *this) {
      int r = block->SourceToPosition(sourceIndex, false);
      if (r >= 0) return r;
    }
  }
  return -1;
}

bool TCell::PositionToPoint(plat::Canvas& canvas, int position, int& x, int& y) {
  for (TSectionBase* block : *this)
    if (block->PositionToPoint(canvas, position, x, y)) return true;
  return false;
}

bool TCell::CharAt(int position, char& ch, TSectionBase*& block) {
  // The end itself is let through: with FirstPosition 10 and CharCount 5, 15 is still asked of the
  // blocks and 16 is not.
  if (position < FirstPosition || position > FirstPosition + CharCount) return false;
  for (TSectionBase* b : *this)
    if (b->CharAt(position, ch, block)) return true;
  return false;
}

void TCell::CollectSelectedText(SelTextCount& collector) {
  if (Document->SelStart >= Document->SelEnd) return;
  for (TSectionBase* block : *this) {
    // Stopping here relies on positions rising from block to block, as LayOut hands them out. For
    // a selection of 20 to 30, a block covering 10 to 20 is skipped and one starting at 30 ends
    // the walk.
    if (block->FirstPosition >= Document->SelEnd) break;
    if (Document->SelStart < block->FirstPosition + block->CharCount) block->CollectSelectedText(collector);
  }
}
