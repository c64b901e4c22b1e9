#pragma once
// Preformatted lines and list items: text blocks that take their text in
// as it stands (PRE), or draw a bullet, a number or nothing in the margin
// before their first line.

#include "document/Section.h"

// A text block that keeps the font it started in apart from its runs,
// which later tags restyle: a list item draws its number in it, and an
// empty preformatted line takes its height from it. Plain blocks, most of
// a page, do without the field.
class TMarkerFontBlock : public TSection {
 public:
  TMarkerFontBlock(TSectionList* document, int nestLevel, const TMyFont& font,
                   const TUrlTarget* linkTarget, uint8_t lineAlign);
  const TMyFont& MarkerFont() const { return markerFont_->Font; }
  void RefreshFonts() override;

 private:
  const TFontEntry* markerFont_;
};

class TPreFormated : public TMarkerFontBlock {
 public:
  TPreFormated(TSectionList* document, int nestLevel, const TMyFont& font,
               const TUrlTarget* linkTarget)
      : TMarkerFontBlock(document, nestLevel, font, linkTarget, kAlignLeft) {}
  const char* KindName() const override { return "TPreFormated"; }
  // Characters go in unchanged; a block stops taking text past 20,000.
  void AppendText(const TokenObj& token, bool noBreak) override;
  int LayOut(plat::Canvas& canvas, int y, IndentManager& indents, int& widest,
             int& position) override;
  void MeasureWidths(plat::Canvas& canvas, int& minimum, int& maximum) override;

 protected:
  bool Preformatted() const override { return true; }
};

class TUListItem : public TMarkerFontBlock {
 public:
  TUListItem(TSectionList* document, int nestLevel, const TMyFont& font,
             const TUrlTarget* linkTarget)
      : TMarkerFontBlock(document, nestLevel, font, linkTarget, kAlignLeft) {
    MarkerKind = 2;
  }
  const char* KindName() const override { return "TUListItem"; }

  // The text of a numbered item's marker.
  virtual std::string MarkerText() const { return {}; }

  // An item of a plain list: no bullet.
  bool NoMarker = false;
  // The marker's X from the cell's left limit, set by layout.
  int MarkerX = 0;

 protected:
  void PaintMarker(plat::Canvas& canvas, int x, int y, const LineRec& line) override;
  void SetMarkerX(int x) override { MarkerX = x; }
};

class TDListItem : public TUListItem {
 public:
  TDListItem(TSectionList* document, int nestLevel, const TMyFont& font,
             const TUrlTarget* linkTarget)
      : TUListItem(document, nestLevel, font, linkTarget) {
    MarkerKind = 3;
  }
  const char* KindName() const override { return "TDListItem"; }
};

class TOListItem : public TUListItem {
 public:
  TOListItem(TSectionList* document, int nestLevel, const TMyFont& font,
             const TUrlTarget* linkTarget, char numberStyle, int number)
      : TUListItem(document, nestLevel, font, linkTarget), NumberStyle(numberStyle),
        ItemNumber(number) {
    MarkerKind = 1;
  }
  const char* KindName() const override { return "TOListItem"; }
  // "5.", "E.", "v." …
  std::string MarkerText() const override;

  char NumberStyle;
  int ItemNumber;
};

// Roman numerals I to XX (upper case); n outside 1..20 gives its decimal.
std::string RomanNumeral(int n);
