#include "document/ListItems.h"

#include <algorithm>
#include <cctype>

#include "document/IndentManager.h"
#include "document/SectionList.h"
#include "document/SharedRoutines.h"
#include "markup/TokenObj.h"

TMarkerFontBlock::TMarkerFontBlock(TSectionList* document, int nestLevel, const TMyFont& font,
                                   const TUrlTarget* linkTarget, uint8_t lineAlign)
    : TSection(document, nestLevel, font, linkTarget, lineAlign),
      markerFont_(&FontRuns[0]->Entry()) {}

void TMarkerFontBlock::RefreshFonts() {
  TSection::RefreshFonts();
  if (Document) {
    TMyFont marker = MarkerFont();
    ApplyDocumentFont(marker, *Document, Document->TextColor);
    markerFont_ = Fonts().Intern(marker);
  }
}

void TPreFormated::AppendText(const TokenObj& token, bool) {
  if (token.Empty() || static_cast<int>(Chars.size()) > 20000) return;
  AppendRaw(token.Chars().data(), token.Positions().data(), token.Length());
}

int TPreFormated::LayOut(plat::Canvas& canvas, int y, IndentManager& indents, int& widest,
                         int& position) {
  if (Chars.empty()) {
    TopY = y;
    FirstPosition = position;
    LineRecs.clear();
    BlockHeight = PaintExtent = MarkerFont().Size();
    widest = 0;
    return BlockHeight;
  }
  int oneLine = -1;
  int height = LayOutLines(canvas, y, indents, widest, position, &oneLine);
  // Preformatted text does not wrap: the block is as wide as its text,
  // whatever the column. Text alone on its one line was measured whole by
  // fitting it (pictures and controls are counted apart from that).
  if (oneLine >= 0 && ImageObjs().Empty() && ControlObjs().empty()) {
    widest = oneLine + NestIndent;
  } else {
    int minimum = 0, maximum = 0;
    MeasureWidths(canvas, minimum, maximum);
    widest = maximum;
  }
  return height;
}

void TPreFormated::MeasureWidths(plat::Canvas& canvas, int& minimum, int& maximum) {
  if (Chars.empty()) {
    minimum = maximum = NestIndent;
    return;
  }
  int w = StretchWidth(canvas, 0, static_cast<int>(Chars.size()), false) + NestIndent;
  maximum = w;
  minimum = std::min(2000, w);
}

std::string RomanNumeral(int n) {
  if (n < 1 || n > 20) return std::to_string(n);
  static const char* const kOnes[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  std::string s = n >= 20 ? "XX" : n >= 10 ? "X" : "";
  return s + kOnes[n % 10];
}

// Letters and Roman numerals count from 1; an item numbered below that
// (a list started at 0 or less) shows its decimal number instead.
std::string TOListItem::MarkerText() const {
  int n = ItemNumber;
  std::string text;
  switch (NumberStyle) {
    case 'A':
    case 'a':
      if (n >= 1) text = std::string(1, static_cast<char>(NumberStyle + std::min(n - 1, 25)));
      else text = std::to_string(n);
      break;
    case 'I': text = RomanNumeral(std::min(n, 20)); break;
    case 'i': {
      text = RomanNumeral(std::min(n, 20));
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      break;
    }
    default: text = std::to_string(n);
  }
  if (text.size() > 7) text.resize(7);
  if (text.size() < 7) text += '.';
  return text;
}

void TUListItem::PaintMarker(plat::Canvas& canvas, int x, int y, const LineRec& line) {
  if (MarkerKind == 0 || MarkerKind == 3) return;
  TSectionList& doc = *Document;
  int anchor = MarkerX + x;
  if (MarkerKind == 1) {
    std::string text = MarkerText();
    canvas.SetFont(MarkerFont());
    canvas.SetBkMode(plat::BkMode::Transparent);
    int width = canvas.TextWidth(text);
    canvas.DrawTextAt(anchor - 5 - width, y - line.LineDescent - doc.ScrollY, text);
    return;
  }
  if (NoMarker) return;
  plat::TColor c = doc.BackColor;
  // System colours already carry the palette-relative bit in their high
  // byte, so they compare as they are; the colour part of any other colour
  // is its low 24 bits.
  bool light = c == plat::clBtnFace || (c & 0xFFFFFF) == plat::clSilver || IsWhitePage(c);
  if (light) {
    static const plat::TColor kByLevel[] = {plat::clRed, plat::clNavy, plat::clMaroon};
    if (NestLevel >= 0 && NestLevel <= 5) {
      plat::TColor color = kByLevel[NestLevel % 3];
      canvas.SetBrushStyle(plat::BrushStyle::bsSolid);
      canvas.SetBrushColor(color);
      canvas.SetPenColor(color);
    }
  } else {
    canvas.SetPenColor(doc.TextColor);
    canvas.SetBrushStyle(plat::BrushStyle::bsClear);
  }
  int cx = anchor - 8, cy = y - line.RunHeight / 2 - doc.ScrollY;
  canvas.Ellipse({cx - 2, cy - 2, cx + 3, cy + 3});
  canvas.SetBrushColor(c);
  canvas.SetBrushStyle(plat::BrushStyle::bsSolid);
  canvas.SetPenColor(doc.TextColor);
}
