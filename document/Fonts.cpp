#include "document/Fonts.h"

#include "document/SectionBase.h"
#include "document/SectionList.h"
#include "platform/core/Canvas.h"
#include "platform/core/Geometry.h"

void TMyFont::SetSizeValue(const TSectionList* document, int value) {
  SizeValue = value;
  int base = document ? document->BaseFontSize : 12;
  SetSize(plat::MulDiv(value, base, 12));
}

void ApplyDocumentFont(TMyFont& font, const TSectionList& document, plat::TColor color) {
  TMyFont changed = font;
  changed.SetName(font.FixedPitch ? document.FixedFontFace : document.FontFace);
  changed.SetCharset(document.FontCharset);
  changed.SetSize(plat::MulDiv(font.SizeValue, document.BaseFontSize, 12));
  changed.SetColor(color | plat::PaletteRelative);
  font.Assign(changed);
}

TFontObj::TFontObj(TSectionBase* block, int startIndex, std::unique_ptr<TMyFont> font)
    : Block(block), StartIndex(startIndex), Font(std::move(font)) {
  Font->OnChange = [this] { Measure(); };
  Measure();
}

void TFontObj::Measure() {
  if (hasMeasured_ && measured_.SameShape(*Font)) return;
  plat::Canvas& screen = plat::Graphics().ScreenCanvas();
  // Runs are re-measured while the screen surface may be in use for
  // measuring text (a font changed mid-layout), so its font is put back.
  plat::TFont previous = screen.Font();
  screen.SetFont(*Font);
  plat::FontMetrics tm = screen.TextMetrics();
  screen.SetFont(previous);
  ++metricReads_;
  CellHeight = tm.Height + tm.ExternalLeading;
  TextHeight = tm.Height;
  DescentPx = tm.Descent;
  OverhangPx = tm.Overhang;
  measured_ = *Font;
  hasMeasured_ = true;
}

// Hovered over visited over the plain link colour.
void TFontObj::RecolorLink() {
  const TSectionList* doc = Block ? Block->Document : nullptr;
  if (!doc) return;
  plat::TColor c = UnderMouse ? doc->HoverColor : WasVisited ? doc->VisitedColor : doc->LinkColor;
  Font->SetColor(c | plat::PaletteRelative);
}

void TFontObj::MarkVisited(bool visited) {
  if (WasVisited == visited) return;
  WasVisited = visited;
  RecolorLink();
}

void TFontObj::MarkHovered(bool hovered) {
  if (UnderMouse == hovered) return;
  UnderMouse = hovered;
  RecolorLink();
}

void TFontObj::ApplyDefaults() {
  const TSectionList* doc = Block ? Block->Document : nullptr;
  if (!doc) return;
  ApplyDocumentFont(*Font, *doc, Link.Address.empty() ? doc->TextColor : doc->LinkColor);
}

TFontObj* TFontList::RunAt(int index, int& runNumber) const {
  // Runs are in increasing StartIndex: binary search for the last one at or
  // before the index.
  int lo = 0, hi = Count() - 1, found = 0;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if ((*this)[mid]->StartIndex <= index) {
      found = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  runNumber = found;
  return Count() ? (*this)[found] : nullptr;
}

TMyFont* TFontList::FontAt(int index, int& overhang) const {
  int n = 0;
  TFontObj* run = RunAt(index, n);
  overhang = run ? run->OverhangPx : 0;
  return run ? run->Font.get() : nullptr;
}

int TFontList::CharsToNextRun(int index, int length) const {
  int n = 0;
  RunAt(index, n);
  if (n + 1 < Count()) return (*this)[n + 1]->StartIndex - index;
  return length - index;
}

void TFontList::RefreshAll() {
  for (TFontObj* run : *this) run->ApplyDefaults();
}
