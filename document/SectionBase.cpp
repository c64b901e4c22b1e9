/*
 * Default layout and painting for a block without text: it keeps its preset height and draws
 * nothing.
 */
#include "document/SectionBase.h"

#include "document/IndentManager.h"

int TSectionBase::LayOut(plat::Canvas&, int y, IndentManager& indents, int& widest,
                         int& position) {
  TopY = y;
  // position is not advanced, so the next block starts at the same caret position.
  FirstPosition = position;
  PaintExtent = BlockHeight;
  widest = indents.AvailWidth;
  return BlockHeight;
}

int TSectionBase::Paint(plat::Canvas&, const plat::TRect&, int y, int, IndentManager&) {
  TopY = y;
  return y + BlockHeight;
}
