/*
 * Breaks the text into rows and uses them to paint, scroll and find positions. The text, caret and
 * selection live in editor_, with '\n' between lines; rows_ holds only ranges of that text, so
 * Layout must run again when the text, the width or the wrapping changes. Layout ends in
 * UpdateBars, which brings the scroll position into range and sets the bars. RowOf and XIn turn a
 * text position into a row and pixels, and PositionInRow turns pixels back; the widths come from
 * glyphs_, which must be set to the current font first.
 */
#include "platform/core/Memo.h"

#include <algorithm>

namespace plat {
namespace {

constexpr int kTextMargin = 1;

}  // namespace

TMemo::TMemo(TControl* parent) : TTextBox(parent, TTextEditor::TLines::Multi) {
  SetScrollBars(TScrollStyle::ssBoth);
  Layout();
}

std::string TMemo::Text() const {
  std::string out;
  out.reserve(editor_.Text().size());
  for (char c : editor_.Text()) {
    if (c == '\n')
      out += "\r\n";
    else
      out += c;
  }
  return out;
}

std::vector<std::string> TMemo::Lines() const {
  std::vector<std::string> lines;
  const std::string& t = editor_.Text();
  size_t start = 0;
  // A text ending in '\n' gives an empty last line, and an empty text gives one empty line.
  for (;;) {
    size_t br = t.find('\n', start);
    lines.push_back(t.substr(start, br == std::string::npos ? std::string::npos : br - start));
    if (br == std::string::npos) break;
    start = br + 1;
  }
  return lines;
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += '\n';
    text += lines[i];
  }
  SetText(text);
}

void TMemo::SetWordWrap(bool wrap) {
  if (wrap == wordWrap_) return;
  wordWrap_ = wrap;
  left_ = 0;
  Layout();
  Invalidate();
}

int TMemo::LineHeight() {
  glyphs_.Use(Font());
  return std::max(1, glyphs_.Height());
}

int TMemo::VisibleLines() { return std::max(1, InnerRect().Height() / LineHeight()); }

// Rows in one pass over the text. A wrapped row ends after the last space
// that fits; spaces may hang past the edge; a word wider than the box
// breaks at the last character that fits (at least one per row).
void TMemo::Layout() {
  glyphs_.Use(Font());
  rows_.clear();
  widest_ = 0;
  const std::string& t = editor_.Text();
  int room = std::max(1, InnerRect().Width() - 2 * kTextMargin);
  size_t lineStart = 0;
  for (;;) {
    size_t lineEnd = t.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = t.size();
    size_t rowStart = lineStart, breakAt = std::string::npos;
    int x = 0;
    for (size_t i = lineStart; i < lineEnd;) {
      int w = glyphs_.Width(t[i]);
      if (wordWrap_ && x + w > room && i > rowStart && t[i] != ' ') {
        // With glyphs 1 pixel wide and room 5, "ab cde fg" overflows at 'e' with breakAt 3, giving
        // row [0, 3); the next overflow, at 'g', gives [3, 7), and [7, 9) is left.
        size_t brk = breakAt != std::string::npos && breakAt > rowStart ? breakAt : i;
        rows_.push_back({rowStart, brk});
        // x already counts characters after the break, so the finished row is measured afresh;
        // those characters are then measured again for the next row.
        widest_ = std::max(widest_,
                           glyphs_.RunWidth(std::string_view(t).substr(rowStart, brk - rowStart)));
        rowStart = i = brk;
        breakAt = std::string::npos;
        x = 0;
        continue;
      }
      x += w;
      if (t[i] == ' ') breakAt = i + 1;
      ++i;
    }
    // Runs for empty lines and for an empty text too, so rows_ has at least one row after Layout;
    // other methods index it without checking.
    rows_.push_back({rowStart, lineEnd});
    widest_ = std::max(widest_, x);
    // After a final '\n' the loop goes round once more and adds an empty row where the caret can
    // stand.
    if (lineEnd >= t.size()) break;
    lineStart = lineEnd + 1;
  }
  UpdateBars();
}

void TMemo::UpdateBars() {
  int rows = static_cast<int>(rows_.size());
  int visible = VisibleLines();
  topLine_ = std::clamp(topLine_, 0, std::max(0, rows - visible));
  int room = std::max(1, InnerRect().Width() - 2 * kTextMargin);
  // The extra pixel matches ShowCaret: with widest_ 300 and room 200 this is 101, the same left_
  // that a caret at x 300 asks for.
  int maxLeft = wordWrap_ ? 0 : std::max(0, widest_ + 1 - room);
  // The upper bound is never below left_, so a sideways position past the text is kept, and the
  // bar's range below stretches to left_ + room to hold it.
  left_ = std::clamp(left_, 0, std::max(maxLeft, left_));
  if (TScrollBar* v = VerticalBar()) {
    v->SetParams(topLine_, 0, std::max(0, rows - 1));
    v->SetPageSize(visible);
    v->SetLargeChange(std::max(1, visible - 1));
    v->SetEnabled(rows > visible);
  }
  if (TScrollBar* h = HorizontalBar()) {
    h->SetParams(left_, 0, std::max(0, std::max(widest_ + 1, left_ + room) - 1));
    h->SetPageSize(room);
    h->SetSmallChange(std::max(1, glyphs_.Width('A')));
    h->SetLargeChange(std::max(1, room / 2));
    h->SetEnabled(!wordWrap_ && widest_ + 1 > room);
  }
}

void TMemo::TextChanged() {
  wantX_ = -1;
  // Must come before ShowCaret, which looks the caret up in rows_.
  Layout();
  ShowCaret();
}

void TMemo::Resize() {
  TTextBox::Resize();
  Layout();
}

int TMemo::RowOf(size_t pos) const {
  // The last row starting at or before pos.
  auto it = std::upper_bound(rows_.begin(), rows_.end(), pos,
                             [](size_t p, const Row& r) { return p < r.start; });
  if (it == rows_.begin()) return 0;
  // With rows starting at 0, 3 and 7, position 3 and position 6 both give row 1.
  return static_cast<int>(it - rows_.begin()) - 1;
}

int TMemo::XIn(const Row& row, size_t pos) {
  pos = std::clamp(pos, row.start, row.end);
  return glyphs_.RunWidth(std::string_view(editor_.Text()).substr(row.start, pos - row.start));
}

size_t TMemo::PositionInRow(const Row& row, int x) {
  const std::string& t = editor_.Text();
  int at = 0;
  for (size_t i = row.start; i < row.end; ++i) {
    int w = glyphs_.Width(t[i]);
    // The nearer side of the glyph wins: on one 7 pixels wide, an x offset below 4 goes before it,
    // and from 4 on after it.
    if (x < at + (w + 1) / 2) return i;
    at += w;
  }
  // A wrapped row's end is the next row's start: stay on this row before
  // its hanging space.
  bool wrapped = row.end < t.size() && t[row.end] != '\n';
  if (wrapped && row.end > row.start) return row.end - 1;
  return row.end;
}

size_t TMemo::PositionAt(int x, int y) {
  glyphs_.Use(Font());
  TRect in = InnerRect();
  int row = topLine_ + (y - in.Top) / LineHeight();
  // Division rounds towards zero, so a point 1 pixel above the box would still give topLine_; this
  // gives topLine_ - 1.
  if (y < in.Top) row = topLine_ - 1 - (in.Top - y) / LineHeight();
  row = std::clamp(row, 0, static_cast<int>(rows_.size()) - 1);
  return PositionInRow(rows_[static_cast<size_t>(row)], x - in.Left - kTextMargin + left_);
}

size_t TMemo::LineStep(size_t pos, int lines) {
  glyphs_.Use(Font());
  int row = RowOf(pos);
  // Taken only on the first step of a run, so passing through a short row does not pull the caret
  // left for the rows after it.
  if (wantX_ < 0) wantX_ = XIn(rows_[static_cast<size_t>(row)], pos);
  int target = std::clamp(row + lines, 0, static_cast<int>(rows_.size()) - 1);
  if (target == row) return pos;
  return PositionInRow(rows_[static_cast<size_t>(target)], wantX_);
}

size_t TMemo::ShownLineStart(size_t pos) { return rows_[static_cast<size_t>(RowOf(pos))].start; }

size_t TMemo::ShownLineEnd(size_t pos) {
  const Row& row = rows_[static_cast<size_t>(RowOf(pos))];
  // An x beyond the row's text gives its last position, with the same rule for wrapped rows as a
  // click past the end.
  return PositionInRow(row, 1 << 30);
}

void TMemo::ShowCaret() {
  glyphs_.Use(Font());
  int row = RowOf(editor_.Caret());
  int visible = VisibleLines();
  int oldTop = topLine_, oldLeft = left_;
  if (row < topLine_) topLine_ = row;
  // With 10 visible lines, a caret on row 14 gives 14 - 10 + 1 = 5, so its row becomes the last
  // one shown.
  if (row >= topLine_ + visible) topLine_ = row - visible + 1;
  if (!wordWrap_) {
    int room = std::max(1, InnerRect().Width() - 2 * kTextMargin);
    int x = XIn(rows_[static_cast<size_t>(row)], editor_.Caret());
    if (x - left_ > room - 1) left_ = x - room + 1;
    if (x < left_) left_ = x;
  }
  UpdateBars();
  if (topLine_ != oldTop || left_ != oldLeft) Invalidate();
}

void TMemo::SetTopLine(int line) {
  int old = topLine_;
  topLine_ = line;
  UpdateBars();
  // Compared only after UpdateBars has clamped topLine_, so a request past the end that changes
  // nothing does not repaint.
  if (topLine_ != old) Invalidate();
}

void TMemo::Scrolled(TScrollBarKind kind, int position) {
  if (kind == TScrollBarKind::sbVertical) {
    SetTopLine(position);
  } else if (position != left_) {
    left_ = std::max(0, position);
    Invalidate();
  }
}

bool TMemo::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (TControl::MouseWheel(shift, wheelDelta, mousePos)) return true;
  SetTopLine(topLine_ - wheelDelta / 120 * 3);
  return true;
}

std::string TMemo::ClipboardForm(const std::string& selected) const {
  std::string out;
  for (char c : selected) {
    if (c == '\n')
      out += "\r\n";
    else
      out += c;
  }
  return out;
}

void TMemo::Paint(Canvas& canvas) {
  std::optional<TTextPaint> paint = BeginTextPaint(canvas);
  if (!paint) return;
  const TRect& in = paint->inner;
  const TRect& clip = paint->clip;
  bool focused = Focused();
  size_t s = editor_.SelStart(), e = editor_.SelEnd();
  const std::string& t = editor_.Text();
  int lh = LineHeight();
  int x0 = in.Left + kTextMargin - left_;
  int caretRow = RowOf(editor_.Caret());
  for (int r = topLine_; r < static_cast<int>(rows_.size()); ++r) {
    int y = in.Top + (r - topLine_) * lh;
    if (y >= clip.Bottom) break;
    if (y + lh <= clip.Top) continue;
    const Row& row = rows_[static_cast<size_t>(r)];
    std::string_view text = std::string_view(t).substr(row.start, row.end - row.start);
    canvas.SetFont(paint->normal);
    canvas.DrawTextAt(x0, y, text);
    if (focused && s < e) {
      // Clamping to the row makes a equal b where the selection lies outside it: selection 4 to 12
      // on row [7, 10) gives 7 to 10, on row [12, 15) nothing.
      size_t a = std::clamp(s, row.start, row.end), b = std::clamp(e, row.start, row.end);
      // A selected line break shows as a little block after its line.
      bool breakSelected = row.end < t.size() && t[row.end] == '\n' && s <= row.end && e > row.end;
      if (a < b || breakSelected) {
        int xa = x0 + XIn(row, a), xb = x0 + XIn(row, b) + (breakSelected ? glyphs_.Width(' ') : 0);
        // Goes over the plain text drawn above, so only the selected part is drawn again.
        PaintSelected(canvas, *paint, xa, xb, y, lh, text.substr(a - row.start, b - a));
      }
    }
    if (focused && r == caretRow) PaintCaret(canvas, x0 + XIn(row, editor_.Caret()), y, lh);
  }
  EndTextPaint(canvas, *paint);
}

}  // namespace plat
