// Breaking a text block into lines for the widths the float and margin
// manager allows, and the block's minimum and maximum widths.
#include <algorithm>

#include "document/IndentManager.h"
#include "document/Section.h"
#include "document/SectionList.h"

// Selects the font of the run at index and passes its overhang back, which callers take off the
// measured width. With no font found, the canvas keeps the one it has.
void TSection::SelectRunFont(plat::Canvas& canvas, int index, int& overhang) {
  const TMyFont* font = FontRuns.FontAt(index, overhang);
  if (font) canvas.SetFont(*font);
}

// Objects are found through their sorted positions, not by scanning the
// text: a paragraph of one long run would otherwise be scanned to its end
// for every line.
int TSection::PieceLength(int index, int end) const {
  // A piece ends at the nearest of the caller's end, the run's end and the next object, so one
  // canvas call measures text of a single font without markers. The result can be 0, which is why
  // callers raise it to 1 to keep their loops moving.
  int length = FontRuns.CharsToNextRun(index, static_cast<int>(Chars.size()));
  int stop = std::min({end, index + length, NextObjectPos(index)});
  return std::max(0, stop - index);
}

// The font has to be selected in the canvas already; FontAt is asked here for the overhang alone.
// The overhang widens the room and is then taken off the result: with width 100 and overhang 3,
// text may measure 103 and is reported as 100.
int TSection::FitByExtent(plat::Canvas& canvas, int width, int limit, int first, int* fitted) {
  int overhang = 0;
  FontRuns.FontAt(first, overhang);
  int run = 0;
  const int fit = canvas.FittingChars(Chars.data() + first, limit, width + overhang, &run);
  if (fitted) *fitted = run - overhang;
  return fit;
}

// Width of count characters set on one line. Floating pictures add nothing, as they stand outside
// the text. With trim, trailing spaces are dropped down to a single remaining character, so that
// they do not shift centred or right-aligned lines.
int TSection::StretchWidth(plat::Canvas& canvas, int first, int count, bool trim) {
  if (trim) {
    while (count > 1 && Chars[static_cast<size_t>(first + count - 1)] == ' ') --count;
  }
  int end = first + count, width = 0;
  for (int i = first; i < end;) {
    char c = Chars[static_cast<size_t>(i)];
    if (IsImageMarker(c)) {
      if (TImageObj* image = ImageAt(i); image && !image->Floating())
        width += image->ObjWidth() + 2 * image->HSpace();
      ++i;
    } else if (IsControlMarker(c)) {
      if (TFormControlObj* control = ControlAt(i)) width += control->Width();
      ++i;
    } else {
      int n = std::max(1, PieceLength(i, end));
      int overhang = 0;
      SelectRunFont(canvas, i, overhang);
      width += canvas.TextRunWidth(Chars.data() + i, n) - overhang;
      i += n;
    }
  }
  return width;
}

// How far the block must move down to get clear of floats: ClearSide 1 looks at the left ones, 2
// at the right, other nonzero values at the lower of both. A left float ending at 120 with y at
// 100 gives a drop of 19; a float already passed gives 0.
int TSection::ClearDrop(int y, IndentManager& indents) const {
  if (ClearSide == 0) return 0;
  int left = 0, right = 0;
  indents.FloatBottoms(left, right);
  int drop = ClearSide == 1 ? left - y - 1 : ClearSide == 2 ? right - y - 1
                                                             : std::max(left, right) - y - 1;
  return std::max(0, drop);
}

// Counts the characters from first that fit into width, up to limit. Line breaking passes floats
// to collect the floating pictures it meets; hit tests pass null, and those pictures then count as
// characters without width. usedWidth is written only when all limit characters fit.
int TSection::CharsFittingLine(plat::Canvas& canvas, int width, LineFloats* floats, int limit,
                               int first, int* usedWidth) {
  int used = 0, count = 0;
  bool atStart = true;
  int i = first;
  while (count < limit) {
    int overhang = 0;
    SelectRunFont(canvas, i, overhang);
    char c = Chars[static_cast<size_t>(i)];
    if (IsImageMarker(c)) {
      if (TImageObj* image = ImageAt(i)) {
        if (!image->Floating()) {
          used += image->ObjWidth() + 2 * image->HSpace();
          // Only floating pictures leave this flag set, so several at the start of a line all
          // stand beside it. After text, an inline picture or a control, a float is deferred until
          // the line is closed.
          atStart = false;
        } else if (floats && atStart) {
          // Beside the line: it narrows the room the text has.
          floats->atStart.push_back(image);
          used += image->ObjWidth() + image->HSpace();
        } else if (floats) {
          floats->deferred.push_back(image);
        }
      }
      // An object that overruns the width is not counted, though a float may already be in the
      // list; CloseLine drops those that end up outside the line.
      if (used > width) break;
      ++count;
      ++i;
    } else if (IsControlMarker(c)) {
      if (TFormControlObj* control = ControlAt(i)) used += control->Width();
      atStart = false;
      if (used > width) break;
      ++count;
      ++i;
    } else {
      int piece = std::max(1, PieceLength(i, first + limit));
      int fitted = 0;
      int fit = FitByExtent(canvas, width - used, piece, i, &fitted);
      if (count + fit >= limit) {
        if (usedWidth) *usedWidth = used + fitted;
        return limit;
      }
      count += fit;
      // A piece that fits only in part ends the line; the characters that did fit are already
      // counted.
      if (fit < piece) break;
      used += fitted;
      atStart = false;
      i += piece;
    }
  }
  if (usedWidth && count >= limit) *usedWidth = used;
  return count;
}

// Turns n characters from start into a line record and registers the floats that belong to it.
// start, y and BlockHeight are advanced here, so the loop in LayOutLines moves on only through
// this call.
void TSection::CloseLine(plat::Canvas& canvas, int& start, int n, int& y, LineFloats& floats,
                         IndentManager& indents) {
  LineRec line;
  int end = start + n;
  // Fitting may have looked past where the line finally breaks; a float
  // beyond the break belongs to a later line and is met again there, so it
  // is never registered twice.
  int first = start;
  auto inLine = [=](const TImageObj* image) { return image->Pos >= first && image->Pos < end; };
  int floatHeight = 0;
  // These floats are registered at the line's own y before the edges are read below, so that the
  // line is placed beside them.
  for (TImageObj* image : floats.atStart) {
    if (!inLine(image)) continue;
    indents.AddFloat(*image, y);
    floatHeight = std::max(floatHeight, image->ObjHeight() + 2 * image->VSpace());
  }
  bool hasText = false;
  // A line of objects alone takes no height from its fonts; otherwise a small picture on its own
  // line would be given the height of text.
  for (int i = start; i < end; ++i)
    if (!IsObjectMarker(Chars[static_cast<size_t>(i)])) {
      hasText = true;
      break;
    }
  int lastDescent = 0;
  if (hasText) {
    int runNumber = 0;
    FontRuns.RunAt(start, runNumber);
    for (int r = runNumber; r < FontRuns.Count() && FontRuns[r]->StartIndex < end; ++r) {
      TFontObj* run = FontRuns[r];
      line.RunHeight = std::max(line.RunHeight, run->CellHeight());
      line.LineDescent = std::max(line.LineDescent, run->DescentPx());
      // Ends up as the descent of the last run on the line, not the largest one; objects standing
      // on the baseline are placed by it.
      lastDescent = run->DescentPx();
    }
  }
  int above = 0, below = 0;
  for (TImageObj* image : ImageObjs()) {
    if (image->Pos < start || image->Pos >= end) continue;
    // d is how much taller the picture is than the text. For a 50 high picture and 20 high text it
    // is 30: Top adds 30 below, Middle 15 on each side, Bottom with a descent of 4 adds 34 above.
    // Other alignments leave the line's height alone, and a negative d is lost against the
    // starting 0.
    int h = image->ObjHeight(), d = h - line.RunHeight;
    switch (image->Align()) {
      case TImageAlign::Top: below = std::max(below, d); break;
      case TImageAlign::Middle: {
        int half = d / 2;
        below = std::max(below, half);
        above = std::max(above, d - half);
        break;
      }
      case TImageAlign::Bottom: above = std::max(above, h + lastDescent - line.RunHeight); break;
      default: break;
    }
  }
  for (TFormControlObj* control : ControlObjs()) {
    if (control->Pos < start || control->Pos >= end) continue;
    int h = control->Height();
    above = std::max(above, control->OnBaseline() ? h + lastDescent - line.RunHeight
                                                  : h - line.RunHeight);
    // TSectionList::ControlInClip reads this to decide whether a control lies in the painted area.
    control->DocumentY = y;
  }
  line.LineChars = n;
  int x = indents.LeftEdgeAt(y);
  if (LineAlign == kAlignCenter) {
    int w = StretchWidth(canvas, start, n, true);
    x = std::max(x, (x + indents.RightEdgeAt(y) - w) / 2);
  } else if (LineAlign != kAlignLeft) {
    int w = StretchWidth(canvas, start, n, true);
    x = indents.RightEdgeAt(y) - w - 1;
  }
  line.LineIndent = x;
  line.ExtraAbove = above;
  line.ExtraBelow = below;
  start += n;
  int lineHeight = above + line.RunHeight + below;
  BlockHeight += lineHeight;
  y += lineHeight;
  // Measured from the top of the line: a float beside it may hang lower than the line itself, and
  // painting has to reach that far.
  line.PaintReach = std::max(lineHeight, floatHeight);
  // y already stands below the line here, so deferred floats start under it and narrow the lines
  // that follow.
  for (TImageObj* image : floats.deferred) {
    if (!inLine(image)) continue;
    indents.AddFloat(*image, y);
    line.PaintReach =
        std::max(line.PaintReach, lineHeight + image->ObjHeight() + 2 * image->VSpace());
  }
  // LayOutLines uses one LineFloats for the whole block, so the lists must be empty before the
  // next line is fitted.
  floats.atStart.clear();
  floats.deferred.clear();
  LineRecs.push_back(line);
}

int TSection::LayOut(plat::Canvas& canvas, int y, IndentManager& indents, int& widest,
                     int& position) {
  return LayOutLines(canvas, y, indents, widest, position, nullptr);
}

// Places the block at y and breaks it into lines, returning its height. position comes in as the
// document position of the first character and leaves as that of the next block. oneLine, when
// given, receives the text's width if the whole block fits on its first line, and -1 otherwise.
int TSection::LayOutLines(plat::Canvas& canvas, int y, IndentManager& indents, int& widest,
                          int& position, int* oneLine) {
  if (oneLine) *oneLine = -1;
  TopY = y;
  FirstPosition = position;
  BlockHeight = 0;
  LineRecs.clear();
  indents.EnterBlockLevel(y, NestLevel, NestIndent);

  int length = static_cast<int>(Chars.size());
  // An empty block can still clear floats, so its height is the drop alone; position stays as it
  // was.
  if (length == 0) {
    int h = ClearDrop(y, indents);
    BlockHeight = PaintExtent = h;
    widest = 0;
    return h;
  }

  const int left = indents.LeftEdgeAt(y);
  SetMarkerX(left);
  widest = indents.AvailWidth;
  int available = indents.RightEdgeAt(y) - left;
  // Pictures get their size before any line is broken, since fitting and line heights read it.
  // Objects also raise widest, because they cannot be broken.
  for (TImageObj* image : ImageObjs()) {
    int runNumber = 0;
    image->SetSizeFor(available, FontRuns.RunAt(image->Pos, runNumber));
    widest = std::max(widest, image->ObjWidth() + NestIndent);
  }
  for (TFormControlObj* control : ControlObjs())
    widest = std::max(widest, control->Width() + NestIndent);

  LineFloats floats;
  int start = 0;
  bool firstLine = true;
  while (start < length) {
    if (firstLine) {
      firstLine = false;
      int drop = ClearDrop(y, indents);
      if (drop > 0) {
        // The drop becomes a record without characters: the walks that add up line heights and
        // character counts then stay right without knowing about clearing.
        LineRec spacer;
        spacer.RunHeight = drop;
        spacer.PaintReach = drop;
        LineRecs.push_back(spacer);
        BlockHeight += drop;
        y += drop;
      }
    }
    // Asked anew for each line, as the edges change with y where floats begin and end.
    // Preformatted text gets a fixed wide limit instead, so the margins do not wrap it.
    int avail =
        Preformatted() ? 32000 : indents.RightEdgeAt(y) - indents.LeftEdgeAt(y);
    int remaining = length - start;
    int used = -1;
    // At least one character is taken even when there is no room at all; otherwise the loop would
    // never end.
    int n = std::max(1, CharsFittingLine(canvas, avail, &floats, remaining, start,
                                         oneLine && start == 0 ? &used : nullptr));
    if (n >= remaining) {
      if (oneLine && start == 0) *oneLine = used;
      CloseLine(canvas, start, remaining, y, floats, indents);
      break;
    }
    auto at = [&](int i) { return Chars[static_cast<size_t>(i)]; };
    int p = start + n - 1;
    // Further spaces are drawn into this line so that the next one does not begin with blanks.
    if (at(p) == ' ') {
      while (start + n < length && at(start + n) == ' ') ++n;
      CloseLine(canvas, start, n, y, floats, indents);
      continue;
    }
    // A break directly before an object needs no space. Index p + 1 is valid, since the case where
    // all remaining characters fit has been dealt with above.
    if (at(p + 1) == kControlMarker || at(p + 1) == kImageMarker) {
      CloseLine(canvas, start, n, y, floats, indents);
      continue;
    }
    // Goes back to the last space or object, which stays on this line. If 12 characters of "the
    // quick brown" fit, p is 11 and q stops at 9, so the line takes the 10 characters "the quick
    // ".
    int q = p;
    while (q > start && at(q) != ' ' && at(q) != kControlMarker && at(q) != kImageMarker) --q;
    if (q > start) {
      CloseLine(canvas, start, q - start + 1, y, floats, indents);
      continue;
    }
    // No break point: the line takes the whole word, and overflows.
    int e = p + 1;
    while (e < length && at(e) != ' ' && at(e) != kControlMarker && at(e) != kImageMarker) ++e;
    while (e < length && at(e) == ' ') ++e;
    // Reports the overflowing word through widest. The spaces taken along with it belong to the
    // line but are not measured.
    widest = std::max(widest, StretchWidth(canvas, start, e - start, true));
    CloseLine(canvas, start, e - start, y, floats, indents);
  }

  // Records grow by doubling while the lines are made; a page holds tens of
  // thousands, so the spare room goes back (a later layout reuses what
  // fits).
  if (LineRecs.capacity() > LineRecs.size() + LineRecs.size() / 8) LineRecs.shrink_to_fit();

  position = FirstPosition + CharCount;
  // A nested block grows until it holds its floats. At the outer level they may hang below the
  // returned height, and only PaintExtent takes them in.
  if (NestLevel > 0) BlockHeight = std::max(BlockHeight, indents.NestedFloatBottom() - TopY);
  PaintExtent = std::max(BlockHeight, indents.LowestFloatBottom() - TopY);
  return BlockHeight;
}

// The minimum is what the widest unbreakable part needs, the maximum what the block needs with all
// its text on one line; both include the floats and the nesting indent. No lines are made.
void TSection::MeasureWidths(plat::Canvas& canvas, int& minimum, int& maximum) {
  minimum = maximum = 0;
  int length = static_cast<int>(Chars.size());
  if (length == 0) return;
  int floatSum = 0;
  for (TImageObj* image : ImageObjs()) {
    int runNumber = 0;
    image->SetSizeFor(0, FontRuns.RunAt(image->Pos, runNumber));
    // A width in percent depends on the room available, which is not known yet, so such pictures
    // are kept out of the minimum.
    if (image->PercentWidth()) continue;
    if (!image->Floating()) minimum = std::max(minimum, image->ObjWidth());
    else floatSum += image->ObjWidth() + image->HSpace();
  }
  // StretchWidth passes over floating pictures, so their sum is added separately.
  maximum = floatSum + StretchWidth(canvas, 0, length, false) + NestIndent;
  // Controls do not split here: one standing against a word is measured together with it. Pictures
  // do, their own widths having been compared above.
  auto splits = [&](int i) {
    char c = Chars[static_cast<size_t>(i)];
    return c == ' ' || c == kImageMarker;
  };
  int i = 0;
  while (i < length && Chars[static_cast<size_t>(i)] == ' ') ++i;
  while (i < length) {
    int wordStart = i;
    while (i < length && !splits(i)) ++i;
    if (i > wordStart) minimum = std::max(minimum, StretchWidth(canvas, wordStart, i - wordStart, false));
    while (i < length && splits(i)) ++i;
  }
  // Added once at the end, after the widest word is known: a word of 60, floats of 100 and an
  // indent of 20 give 180.
  minimum += floatSum + NestIndent;
}
