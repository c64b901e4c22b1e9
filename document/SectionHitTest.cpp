// What lies at a point of a text block (link, picture, caret position,
// character), caret positions to source indexes and back, text search, and
// feeding the selected text to the document's collector.
#include <algorithm>
#include <cctype>

#include "document/IndentManager.h"
#include "document/Section.h"
#include "document/SectionList.h"
#include "document/SelText.h"

namespace {

// Letter case of the page's 8-bit text (Windows Latin 1): ASCII and the
// accented letters of the upper half.
unsigned char FoldCase(unsigned char c) {
  // Upper and lower case lie 32 apart in both ranges, so 'A' 0x41 gives 0x61 and 0xC0 gives 0xE0.
  // 0xD7 is left out because it is the multiplication sign, and adding 32 would make it equal to
  // the division sign 0xF7.
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  // These capitals lie outside the two ranges and their small letters are not 32 away: 0x8A to
  // 0x9A is 16, 0x9F to 0xFF is 96.
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

}  // namespace

// Takes y relative to the block and adds TopY for the picture's own test. The first picture in
// list order that reports a hit wins, and imageX and imageY come from that test.
bool TSection::ImageAtPoint(int x, int y, TImageObj*& image, int& imageX, int& imageY) {
  for (TImageObj* candidate : ImageObjs()) {
    if (candidate->HitTest(x, TopY + y, imageX, imageY)) {
      image = candidate;
      return true;
    }
  }
  return false;
}

// Pictures are tried before text, because a floating one may stand beside lines that do not
// contain it. What was hit is left in the document's HoverImage and HoverRun, which
// TSectionList::LinkAtPoint clears beforehand and compares afterwards.
bool TSection::LinkAtPoint(plat::Canvas& canvas, int x, int y, std::unique_ptr<TUrlTarget>& target,
                           TFormControlObj*& control) {
  (void)control;
  TImageObj* image = nullptr;
  int ix = 0, iy = 0;
  if (ImageAtPoint(x, y, image, ix, iy)) {
    // Set before any link is looked for, so a picture without a link still counts as hovered.
    Document->HoverImage = image;
    // A picture with a map of the page: its areas alone decide.
    if (image->HasClientMap())
      if (const TMapItem* map = Document->FindMap(image->MapName()))
        return map->HitArea(ix, iy, target);
    int runNumber = 0;
    TFontObj* run = FontRuns.RunAt(image->Pos, runNumber);
    if (run && run->HasLink()) {
      target = std::make_unique<TUrlTarget>(run->Link());
      // The point inside the picture is appended to the address as a query: a hit at 12, 34 adds
      // "?12,34".
      if (image->IsMap())
        target->Address.append("?").append(std::to_string(ix)).append(",").append(
            std::to_string(iy));
      Document->HoverRun = run;
      return true;
    }
    // A picture without a link ends the search; the text lines are not tried at this point.
    return false;
  }
  int top = 0, first = 0;
  for (const LineRec& line : LineRecs) {
    if (top + line.Height() > y) {
      if (x < line.DrawX) return false;
      // The count of characters that fit left of the point is also the offset of the character
      // under it. If the whole line fits, the point lies to the right of its text, or the record
      // is a spacer without characters.
      int d = CharsFittingLine(canvas, x - line.DrawX, nullptr, line.LineChars, first);
      if (d >= line.LineChars) return false;
      int index = first + d;
      int runNumber = 0;
      TFontObj* run = FontRuns.RunAt(index, runNumber);
      if (!run || !run->HasLink() || IsImageMarker(Chars[static_cast<size_t>(index)]))
        return false;
      target = std::make_unique<TUrlTarget>(run->Link());
      Document->HoverRun = run;
      return true;
    }
    top += line.Height();
    first += line.LineChars;
  }
  return false;
}

// Returns a document position, or -1 when y is below the last line. caretX and lineTop are
// relative to the block. A point beside the line's text still gives the nearest end of that line,
// but with inside set to false.
int TSection::CaretAtPoint(plat::Canvas& canvas, int x, int y, int& caretX, int& lineTop,
                           int& lineHeight, TCell*& cell, bool& inside) {
  (void)cell;
  int top = 0, above = 0;
  for (const LineRec& line : LineRecs) {
    if (top + line.Height() > y) {
      inside = true;
      lineHeight = line.RunHeight;
      lineTop = top + line.ExtraAbove;
      if (x < line.DrawX) {
        inside = false;
        caretX = line.DrawX;
        return FirstPosition + above;
      }
      int k = CharsFittingLine(canvas, x - line.DrawX, nullptr, line.LineChars, above);
      int w = StretchWidth(canvas, above, k, false);
      caretX = line.DrawX + w;
      if (k < line.LineChars) {
        int c = StretchWidth(canvas, above + k, 1, false);
        // The caret goes to the nearer edge of the character. With w 40 and c 10, a point 46 into
        // the line passes the middle at 45 and puts the caret behind the character; at 45 it stays
        // in front.
        if (w + c / 2 < x - line.DrawX) {
          caretX += c;
          ++k;
        }
      } else {
        inside = false;
      }
      return FirstPosition + above + k;
    }
    top += line.Height();
    above += line.LineChars;
  }
  return -1;
}

// Unlike CaretAtPoint, y is in document coordinates, as the sum starts at TopY. A position on a
// break belongs to the line that follows: with lines of 10 and 8 characters, offset 10 is the
// start of the second.
bool TSection::PositionToPoint(plat::Canvas& canvas, int position, int& x, int& y) {
  if (Chars.empty() || position > FirstPosition + CharCount) return false;
  int offset = position - FirstPosition;
  if (offset < 0) return false;
  int lineY = TopY, first = 0;
  for (const LineRec& line : LineRecs) {
    if (offset < line.LineChars) {
      x = line.DrawX + StretchWidth(canvas, first, offset, false);
      y = lineY;
      return true;
    }
    lineY += line.Height();
    offset -= line.LineChars;
    first += line.LineChars;
  }
  return false;
}

bool TSection::CharAt(int position, char& ch, TSectionBase*& block) {
  if (Chars.empty() || position < FirstPosition || position >= FirstPosition + CharCount)
    return false;
  ch = Chars[static_cast<size_t>(position - FirstPosition)];
  block = this;
  return true;
}

// Returns the document position of the first match at or after from, or -1. A from ahead of the
// block starts at its first character, and a match has to lie wholly inside this block.
int TSection::FindText(int from, const std::string& text, bool matchCase) {
  if (Chars.empty() || text.empty() || from >= FirstPosition + CharCount) return -1;
  size_t start = from < FirstPosition ? 0 : static_cast<size_t>(from - FirstPosition);
  if (matchCase) {
    size_t found = Chars.View().find(text, start);
    return found == std::string::npos ? -1 : FirstPosition + static_cast<int>(found);
  }
  std::string needle = text.substr(0, 255);
  // The needle's size is added on the left rather than subtracted on the right: the sizes are
  // unsigned, and a needle longer than the text would wrap round to a huge limit.
  for (size_t i = start; i + needle.size() <= Chars.size(); ++i) {
    size_t k = 0;
    while (k < needle.size() &&
           FoldCase(static_cast<unsigned char>(Chars[i + k])) ==
               FoldCase(static_cast<unsigned char>(needle[k])))
      ++k;
    if (k == needle.size()) return FirstPosition + static_cast<int>(i);
  }
  return -1;
}

// Relies on PositionMap being sorted by CharIndex. The last entry that starts at or before the
// character gives the offset: with CharIndex 10 and SourceIndex 25, character 13 maps to source
// 28.
int TSection::PositionToSource(int position) {
  if (Chars.empty() || position >= FirstPosition + CharCount) return -1;
  int r = position - FirstPosition;
  const IndexObj* found = nullptr;
  for (const IndexObj& run : PositionMap) {
    if (run.CharIndex > r) break;
    found = &run;
  }
  if (!found) return -1;
  return found->SourceIndex + r - found->CharIndex;
}

int TSection::SourceToPosition(int v, bool snapBackward) {
  if (Chars.empty() || PositionMap.empty()) return -1;
  const auto& m = PositionMap;
  const IndexObj& lastRun = m.back();
  // Source index of the block's last character: with 10 characters and a last entry of CharIndex
  // 4, SourceIndex 20, that is 10 + 20 - 4 - 1 = 25.
  int last = CharCount + lastRun.SourceIndex - lastRun.CharIndex - 1;
  if (snapBackward) {
    if (v < m.front().SourceIndex) return -1;
    if (v > last) return FirstPosition + CharCount - 1;
  } else {
    if (v > last) return -1;
    if (v <= m.front().SourceIndex) return FirstPosition;
  }
  for (size_t i = 0; i + 1 < m.size(); ++i) {
    if (m[i].SourceIndex <= v && v < m[i + 1].SourceIndex) {
      // A source index between two entries may fall on source that yields no characters. With
      // entries (char 0, source 5) and (char 4, source 20), source 7 gives character 2; source 12
      // would give 7, past the entry's end, so it snaps to 3 backward or 4 forward.
      int c = v - m[i].SourceIndex + m[i].CharIndex;
      if (c < m[i + 1].CharIndex) return FirstPosition + c;
      return FirstPosition + (snapBackward ? m[i + 1].CharIndex - 1 : m[i + 1].CharIndex);
    }
  }
  return FirstPosition + lastRun.CharIndex + v - lastRun.SourceIndex;
}

void TSection::CollectSelectedText(SelTextCount& collector) {
  // Both ends are made relative to the block and may lie before or beyond it; each line then
  // clamps them to its own characters.
  int s = Document->SelStart - FirstPosition, e = Document->SelEnd - FirstPosition;
  int o = 0;
  for (const LineRec& line : LineRecs) {
    int n = line.LineChars;
    if (!(o >= e || o + n < s)) {
      int from = std::max(0, s - o), to = std::min(n, e - o);
      // Indentation is copied only when the selection covers the line's start, as three spaces for
      // each whole ListIndent in the line's x.
      if (from == 0) {
        static const char kIndent[] = "   ";
        for (int k = 0; k < line.LineIndent / ListIndent; ++k) collector.Feed(kIndent, 3);
      }
      if (to > from) collector.Feed(Chars.data() + o + from, to - from);
      // The line's end is copied when the selection goes on past it: a
      // word double-clicked at the end of a paragraph, or a selection that
      // stops where the text stops, ends with its last character.
      if (to == n && e > o + n) FeedLine(collector, nullptr, 0);
    }
    o += n;
  }
}
