#include "document/SharedRoutines.h"

#include <algorithm>

namespace {

bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

// System colours carry their marker in the high byte, so only the window
// colour itself stands for the system's window colour.
bool IsWhitePage(plat::TColor color) {
  if ((color & 0x00FFFFFF) == 0x00FFFFFF) return true;
  return color == plat::clWindow && (plat::GetSysColor(5) & 0x00FFFFFF) == 0x00FFFFFF;
}

std::string TrimControlChars(std::string_view s) {
  size_t end = s.size();
  while (end > 0 && IsControlOrBlank(s[end - 1])) --end;
  size_t start = 0;
  while (start < end && IsControlOrBlank(s[start])) ++start;
  return std::string(s.substr(start, end - start));
}

int TextRunWidth(plat::Canvas& canvas, const char* chars, int count) {
  if (!chars || count <= 0) return 0;
  return canvas.TextRunWidth(chars, count);
}

void DrawWrappedText(plat::Canvas& canvas, int x1, int y1, int x2, int y2, std::string_view text) {
  plat::BrushStyle oldBrush = canvas.GetBrushStyle();
  plat::BkMode oldBk = canvas.GetBkMode();
  plat::TextAlign oldAlign = canvas.GetTextAlign();
  canvas.SetBrushStyle(plat::BrushStyle::bsClear);
  canvas.SetBkMode(plat::BkMode::Transparent);
  canvas.SetTextAlign(plat::TextAlign::taTop);

  const plat::TRect box{x1, y1, x2, y2};
  const long long width = static_cast<long long>(x2) - x1;
  const int lineHeight = canvas.TextHeight("A");
  long long y = y1;
  auto fits = [&] { return y + lineHeight <= y2; };

  std::string line;
  std::string rest = TrimControlChars(text);
  // A line is drawn only while y is unchanged since fits() was checked.
  while (!rest.empty() && fits()) {
    size_t blank = rest.find(' ');
    std::string word = rest.substr(0, blank);
    rest = blank == std::string::npos ? std::string() : TrimControlChars(rest.substr(blank + 1));
    if (canvas.TextWidth(line + word) > width) {
      // Moving down only after a line was drawn keeps a first word that is
      // too wide on the first line instead of below an empty one.
      if (!line.empty()) {
        canvas.DrawTextClipped(x1, static_cast<int>(y), &box, line);
        y += lineHeight;
      }
      line = word + ' ';
    } else {
      line += word + ' ';
    }
  }
  if (!line.empty() && fits()) canvas.DrawTextClipped(x1, static_cast<int>(y), &box, line);

  canvas.SetTextAlign(oldAlign);
  canvas.SetBkMode(oldBk);
  canvas.SetBrushStyle(oldBrush);
}

void DrawBevelFrame(plat::TColor pageBackColor, plat::Canvas& canvas, int x1, int y1, int x2,
                    int y2, bool raised) {
  y1 = std::max(y1, -200);
  y2 = std::min(y2, 3000);
  const plat::TColor light = IsWhitePage(pageBackColor) ? plat::clSilver : plat::clBtnHighlight;
  const plat::TColor dark = plat::clBtnShadow;
  const plat::TColor oldPen = canvas.PenColor();

  canvas.SetPenColor(raised ? light : dark);
  canvas.MoveTo(x1, y2);
  canvas.LineTo(x1, y1);
  canvas.LineTo(x2, y1);
  canvas.SetPenColor(raised ? dark : light);
  canvas.LineTo(x2, y2);
  canvas.LineTo(x1, y2);
  canvas.SetPenColor(oldPen);
}
