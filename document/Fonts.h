#pragma once
// Fonts of the page and font runs of text blocks.
//
// A TMyFont keeps its size as a size value: the points it has when the
// document's base font size is 12. Changing the base size rescales every
// font without rebuilding the page. A TFontObj is one run of a text block:
// from StartIndex to the next run's start, with its font, the font's
// measured metrics, the sub/superscript shift and the link it belongs to.

#include <cstdint>
#include <memory>
#include <string>

#include "document/FreeList.h"
#include "platform/core/Font.h"
#include "viewer/UrlTarget.h"

class TSectionList;
class TSectionBase;

// HTML size numbers 1 to 7 as size values, for normal text and for FONT
// inside preformatted text (index 0 unused).
constexpr int Sizes[8] = {0, 8, 10, 12, 14, 18, 24, 36};
constexpr int PreSizes[8] = {0, 7, 8, 10, 12, 15, 20, 30};

class TMyFont : public plat::TFont {
 public:
  using plat::TFont::TFont;
  TMyFont() = default;
  TMyFont(const TMyFont& o) : plat::TFont(o), SizeValue(o.SizeValue), FixedPitch(o.FixedPitch) {}
  TMyFont& operator=(const TMyFont& o) {
    Assign(o);
    return *this;
  }

  void Assign(const TMyFont& source) {
    SizeValue = source.SizeValue;
    FixedPitch = source.FixedPitch;
    plat::TFont::Assign(source);
  }
  void Assign(const plat::TFont& source) { plat::TFont::Assign(source); }
  // SizeValue := value; points := value x BaseFontSize / 12, rounded.
  void SetSizeValue(const TSectionList* document, int value);

  int SizeValue = 12;
  bool FixedPitch = false;
};

// Face, character set and point size from the document; the given colour
// with the palette-relative flag. Styles stay.
void ApplyDocumentFont(TMyFont& font, const TSectionList& document, plat::TColor color);

class TFontObj {
 public:
  TFontObj(TSectionBase* block, int startIndex, std::unique_ptr<TMyFont> font);
  TFontObj(const TFontObj&) = delete;
  TFontObj& operator=(const TFontObj&) = delete;

  // Reads the font's metrics on the screen surface. Runs on every change of
  // the font; a change of colour alone keeps the metrics.
  void Measure();
  // How many times any run has read metrics from the surface. Layout must
  // never add to it: benchmarks and tests check that laying out again, at
  // any width, works from the stored metrics.
  static int64_t MetricReads() { return metricReads_; }
  void MarkVisited(bool visited);
  void MarkHovered(bool hovered);
  const std::string& RunLinkAddress() const { return Link.Address; }
  // Face, size and colour from the document again (link colour for links).
  void ApplyDefaults();

  TSectionBase* Block;
  bool WasVisited = false;
  bool UnderMouse = false;
  int StartIndex;
  std::unique_ptr<TMyFont> Font;
  int CellHeight = 0;
  int TextHeight = 0;
  int OverhangPx = 0;
  int DescentPx = 0;
  uint8_t Shift = 0;  // 0 normal, 1 subscript, 2 superscript
  TUrlTarget Link;

 private:
  void RecolorLink();
  static inline int64_t metricReads_ = 0;
  plat::TFont measured_;
  bool hasMeasured_ = false;
};

class TFontList : public TFreeList<TFontObj> {
 public:
  // The run covering a buffer index: the last one starting at or before it.
  TFontObj* RunAt(int index, int& runNumber) const;
  TMyFont* FontAt(int index, int& overhang) const;
  // Characters from index to the next run's start (to length without one).
  int CharsToNextRun(int index, int length) const;
  void RefreshAll();
};
