// Painting a text block's lines: runs in their fonts and colours, objects
// at their markers, the selection highlight and the dummy caret.
#include <algorithm>

#include "document/IndentManager.h"
#include "document/Section.h"
#include "document/SectionList.h"

// Walks the block's lines from the top, skips those outside the clip and hands the rest to
// PaintLineContent. y is a document coordinate; the scroll offset comes off only for clip tests
// and drawing. The returned bottom is fixed before y moves, so it is the same however many lines
// are painted.
int TSection::Paint(plat::Canvas& canvas, const plat::TRect& clip, int y, int x,
                    IndentManager& indents) {
  int result = y + BlockHeight;
  int scrollY = Document->ScrollY;
  if (Chars.empty() || y + PaintExtent - scrollY < clip.Top || y - scrollY >= clip.Bottom)
    return result;
  canvas.SetTextAlign(plat::TextAlign::taBaseline);
  int first = 0;
  // first advances in the loop header, so a line skipped by continue still moves the next line's
  // starting index.
  for (size_t n = 0; n < LineRecs.size(); first += LineRecs[n].LineChars, ++n) {
    LineRec& line = LineRecs[n];
    // A skipped line must still add its height, or the lines below would be painted too high.
    if (y - scrollY + line.PaintReach < clip.Top || y - scrollY >= clip.Bottom) {
      y += line.Height();
      continue;
    }
    int lineTop = y;
    y += line.ExtraAbove + line.RunHeight;
    if (n == 0) PaintMarker(canvas, x, y, line);
    PaintLineContent(canvas, line, first, lineTop, y, x, indents);
    y += line.ExtraBelow;
  }
  return result;
}

// first: the line's first buffer index; bottom: document Y of the bottom of
// the line's text part.
void TSection::PaintLineContent(plat::Canvas& canvas, LineRec& line, int first, int lineTop,
                                int bottom, int x, IndentManager& indents) {
  TSectionList& doc = *Document;
  int scrollY = doc.ScrollY;
  int baseline = bottom - line.LineDescent;
  int X = x + line.LineIndent;
  line.DrawX = X;
  bool atStart = true;
  // The selection in this block's own indices, which may lie outside the block. With FirstPosition
  // 100 and a selection of 90 to 105, s is -10 and e is 5, so characters 0 to 4 are highlighted.
  int s = doc.SelStart - FirstPosition, e = doc.SelEnd - FirstPosition;
  int end = first + line.LineChars;
  std::string piece;
  for (int i = first; i < end;) {
    int overhang = 0;
    int runNumber = 0;
    TFontObj* run = FontRuns.RunAt(i, runNumber);
    char c = Chars[static_cast<size_t>(i)];
    if (IsImageMarker(c)) {
      if (TImageObj* image = ImageAt(i)) {
        // A floating image leaves X alone, so the text does not move over for it. Before any other
        // content it gets the line's top, afterwards the bottom.
        if (image->Floating()) {
          int left = indents.LeftLimit() + image->Indent;
          image->Draw(canvas, left, atStart ? lineTop : bottom, baseline, scrollY);
        } else {
          image->Draw(canvas, X + image->HSpace(), bottom - line.RunHeight, baseline, scrollY);
          X += image->ObjWidth() + 2 * image->HSpace();
          atStart = false;
        }
      }
      ++i;
      continue;
    }
    if (IsControlMarker(c)) {
      if (TFormControlObj* control = ControlAt(i)) {
        // TPageControl::ControlEntered reads this flag and leaves painted controls where they are.
        control->Shown = true;
        int top = control->OnBaseline() ? bottom - control->Height() - line.LineDescent
                                        : bottom - control->Height();
        control->Show(X, top - scrollY);
        X += control->Width();
      }
      atStart = false;
      ++i;
      continue;
    }
    canvas.SetFont(run->Font());
    overhang = run->OverhangPx();
    bool selected = s <= i && i < e;
    // A piece has one font and one selection state, so it also ends at the next selection edge;
    // 32000 stands for no edge ahead. With s 3, e 8 and 12 plain characters, the pieces are 0-2,
    // 3-7 and 8-11.
    int boundary = 32000;
    if (selected) boundary = e - i;
    else if (s > i) boundary = s - i;
    if (i == s && s == e && doc.DummyCaretOn) boundary = 1;
    int n = std::min({PieceLength(i, end), boundary, end - i});
    // At least one character is taken, so that i moves on and the loop ends.
    n = std::max(1, n);
    piece.assign(Chars.data() + i, static_cast<size_t>(n));
    for (char& ch : piece)
      if (static_cast<unsigned char>(ch) == kNoBreakSpace) ch = ' ';
    plat::TColor fontColor = run->Font().Color();
    if (selected) {
      canvas.SetBkMode(plat::BkMode::Opaque);
      canvas.SetBkColor(fontColor);
      plat::TFont inverted = run->Font();
      inverted.SetColor(doc.BackColor);
      canvas.SetFont(inverted);
    } else {
      canvas.SetBkMode(plat::BkMode::Transparent);
    }
    int shift = 0;
    if (Preformatted()) {
      plat::TRect r{x, lineTop - scrollY, x + indents.PaintClipWidth, bottom + 1 - scrollY};
      canvas.DrawTextClipped(X - overhang / 2, baseline - scrollY, &r, piece);
    } else {
      // With a cell height of 15 and a descent of 4, shift 2 raises the text 5 pixels and shift 1
      // lowers it 3.
      if (run->Shift() == 2) shift = -(run->CellHeight() / 3);
      else if (run->Shift() == 1) shift = run->DescentPx() / 2 + 1;
      canvas.DrawTextAt(X - overhang / 2, baseline + shift - scrollY, piece);
    }
    if (doc.DummyCaretOn && !selected && i == s) {
      int caretBottom = baseline + shift + run->DescentPx() - scrollY;
      canvas.SetPenColor(fontColor);
      canvas.MoveTo(X - overhang, caretBottom);
      canvas.LineTo(X - overhang, caretBottom - run->CellHeight());
    }
    X += canvas.TextRunWidth(Chars.data() + i, n) - overhang;
    atStart = false;
    i += n;
  }
  canvas.SetBkMode(plat::BkMode::Transparent);
}
