/*
 * Finds where a character is drawn by walking the laid-out document. In each TSection the lines
 * are taken from TopY down, adding up their heights for y, while the widths of the characters
 * before the wanted one give x. LinkPoint searches by link address and PointInChar by position;
 * ToClient turns either result into window coordinates. Other kinds of block are skipped.
 */
#include "tests/support/LinkLocator.h"

#include "document/Section.h"
#include "document/SectionList.h"
#include "viewer/PageView.h"

namespace testing_support {
namespace {

// lineTop: the document Y of the line's top.
plat::TPoint ToClient(TPageView& view, const LineRec& line, int lineTop, int x) {
  // Document Y becomes window Y by taking off the scroll offset and adding the panel's place in
  // the form. With lineTop 100, ExtraAbove 4, ScrollY 60 and RunHeight 16, y is 52 below the
  // panel's origin.
  plat::TPoint origin = view.PaintPanel().FormOrigin();
  int y = lineTop + line.ExtraAbove - view.Document().ScrollY + line.RunHeight / 2;
  return {origin.X + x, origin.Y + y};
}

}  // namespace

std::optional<plat::TPoint> LinkPoint(TPageView& view, const std::string& address) {
  plat::Canvas& canvas = plat::Graphics().ScreenCanvas();
  for (TSectionBase* block : view.Document()) {
    auto* section = dynamic_cast<TSection*>(block);
    if (!section) continue;
    int first = 0, lineTop = section->TopY;
    for (const LineRec& line : section->LineRecs) {
      for (int i = first; i < first + line.LineChars; ++i) {
        int run = 0;
        TFontObj* font = section->FontRuns.RunAt(i, run);
        if (!font || font->Link().Address != address) continue;
        // Measured from the line's first character, because DrawX is where that one starts.
        int x = line.DrawX + section->StretchWidth(canvas, first, i - first, false);
        int w = section->StretchWidth(canvas, i, 1, false);
        return ToClient(view, line, lineTop, x + w / 2);
      }
      first += line.LineChars;
      lineTop += line.Height();
    }
  }
  return std::nullopt;
}

namespace {

// A point in the character at a caret position; place gives its x from the
// character's left edge and width.
template <typename Place>
std::optional<plat::TPoint> PointInChar(TPageView& view, int position, Place place) {
  plat::Canvas& canvas = plat::Graphics().ScreenCanvas();
  for (TSectionBase* block : view.Document()) {
    auto* section = dynamic_cast<TSection*>(block);
    // A block owns the positions from FirstPosition up to, but not including, FirstPosition +
    // CharCount, so its end position has no character here.
    if (!section || position < section->FirstPosition ||
        position >= section->FirstPosition + section->CharCount)
      continue;
    int offset = position - section->FirstPosition;
    int first = 0, lineTop = section->TopY;
    for (const LineRec& line : section->LineRecs) {
      if (offset < line.LineChars) {
        int x = line.DrawX + section->StretchWidth(canvas, first, offset, false);
        int w = section->StretchWidth(canvas, first + offset, 1, false);
        return ToClient(view, line, lineTop, place(x, w));
      }
      // With a first line of 10 characters, offset 12 becomes 2 on the second line, whose first is
      // 10.
      offset -= line.LineChars;
      first += line.LineChars;
      lineTop += line.Height();
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<plat::TPoint> CharPoint(TPageView& view, int position) {
  return PointInChar(view, position, [](int x, int w) { return x + w / 2; });
}

std::optional<plat::TPoint> CharRightHalfPoint(TPageView& view, int position) {
  return PointInChar(view, position, [](int x, int w) { return x + w - 1; });
}

}  // namespace testing_support
