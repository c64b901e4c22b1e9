#include "document/EmptyText.h"

#include <cstdint>
#include <typeinfo>

#include "document/IndentManager.h"
#include "document/Section.h"

std::unique_ptr<TSectionBase> TEmptyText::Compacted(std::unique_ptr<TSection> block,
                                                   TSectionBase* previous) {
  if (!block) return nullptr;
  TSection& text = *block;
  // List items (the blocks with markers) and preformatted lines lay out
  // their own way; only a plain block is replaced. A run with a link is in
  // the document's link list by its block, so such a block stays too.
  bool plain = typeid(text) == typeid(TSection) && text.Chars.empty() &&
               text.ImageObjs().Empty() && text.ControlObjs().empty() && text.ClearSide == 0;
  for (const TFontObj* run : text.FontRuns) plain = plain && !run->HasLink();
  if (!plain) return block;
  // A copy is only counted: no TEmptyText is made for it.
  if (auto* last = dynamic_cast<TEmptyText*>(previous); last && last->TakeCopy(text)) return nullptr;
  return std::unique_ptr<TSectionBase>(new TEmptyText(text));
}

TEmptyText::TEmptyText(TSection& block)
    : TSectionBase(block.Document),
      NestLevel(block.NestLevel),
      NestIndent(block.NestIndent),
      LineAlign(block.LineAlign),
      FontRuns(std::move(block.FontRuns)) {}

bool TEmptyText::TakeCopy(const TSection& next) {
  if (copies_ == UINT16_MAX || next.NestLevel != NestLevel || next.NestIndent != NestIndent ||
      next.LineAlign != LineAlign || !next.FontRuns.SameRuns(FontRuns))
    return false;
  ++copies_;
  return true;
}

int TEmptyText::LayOut(plat::Canvas&, int y, IndentManager& indents, int& widest, int& position) {
  TopY = y;
  FirstPosition = position;
  indents.EnterBlockLevel(y, NestLevel, NestIndent);
  BlockHeight = PaintExtent = 0;
  widest = 0;
  return 0;
}

int TEmptyText::Paint(plat::Canvas&, const plat::TRect&, int y, int, IndentManager&) {
  return y + BlockHeight;
}

void TEmptyText::RefreshFonts() {
  FontRuns.RefreshAll();
  UpdateMetrics();
}
