#pragma once
// TEmptyText: a plain text block that was closed with nothing in it: no
// character, object, clear or link. A table page leaves thousands of these
// (the white space between two cells opens a block that keeps nothing) and
// they stay in the document, where they enter their list level as they are
// laid out. This keeps what such a block still has, its level, alignment
// and font run, in half the room of a TSection; it lays out, paints and
// answers exactly as the empty TSection did, and is named as one.
//
// The white space around the rows and cells of a table leaves its blocks
// one after another in the cell around the table, all alike. One TEmptyText
// stands for such a run of copies: laying out the same empty block again at
// the same place changes nothing, so only the layout dump, which shows
// every copy, needs to know how many there were.

#include <memory>

#include "document/Fonts.h"
#include "document/SectionBase.h"

class TSection;

class TEmptyText : public TSectionBase {
 public:
  // What a block is kept as when it is closed, before any layout: a
  // TEmptyText in place of a plain TSection that holds nothing, else the
  // block itself; nothing when `previous`, the block closed just before it,
  // is the same empty block and counts this one as a copy of itself.
  static std::unique_ptr<TSectionBase> Compacted(std::unique_ptr<TSection> block,
                                                 TSectionBase* previous = nullptr);

  // How many identical empty blocks this one stands for.
  int Copies() const { return copies_; }

  const char* KindName() const override { return "TSection"; }
  int LayOut(plat::Canvas& canvas, int y, IndentManager& indents, int& widest,
             int& position) override;
  // Draws nothing and leaves the block's place as layout set it.
  int Paint(plat::Canvas& canvas, const plat::TRect& clip, int y, int x,
            IndentManager& indents) override;
  void RefreshFonts() override;

  int NestLevel = 0;
  int NestIndent = 0;
  uint8_t LineAlign = 0;

 private:
  // In the room after LineAlign: the block stays 72 bytes.
  uint16_t copies_ = 1;

 public:
  TFontList FontRuns;

 private:
  explicit TEmptyText(TSection& block);
  // Takes `next`, a plain empty block closed right after this one, as one
  // more copy when it would lay out and show the same (level, indent,
  // alignment and runs); false (and nothing changes) otherwise.
  bool TakeCopy(const TSection& next);
};
