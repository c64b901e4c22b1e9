#include "platform/core/Edit.h"

#include <algorithm>

#include "platform/core/ClassicLook.h"

namespace plat {
namespace {

// Pixels between the inside edge and the first character.
constexpr int kTextMargin = 1;

}  // namespace

TEdit::TEdit(TControl* parent) : TTextBox(parent, TTextEditor::TLines::Single) {}

void TEdit::SetPasswordChar(char c) {
  if (c == passwordChar_) return;
  passwordChar_ = c;
  ShowCaret();
  Invalidate();
}

std::string TEdit::Shown() const {
  if (passwordChar_ == 0) return editor_.Text();
  return std::string(editor_.Text().size(), passwordChar_);
}

int TEdit::XOf(size_t pos) {
  glyphs_.Use(Font());
  if (passwordChar_) return static_cast<int>(pos) * glyphs_.Width(passwordChar_);
  return glyphs_.RunWidth(std::string_view(editor_.Text()).substr(0, pos));
}

TPoint TEdit::TextOrigin() {
  glyphs_.Use(Font());
  TRect in = InnerRect();
  int top = in.Top + std::max(0, (in.Height() - glyphs_.Height()) / 2);
  return {in.Left + kTextMargin - scroll_, top};
}

size_t TEdit::PositionAt(int x, int) {
  glyphs_.Use(Font());
  int rel = x - TextOrigin().X;
  std::string shown = Shown();
  int at = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    int w = glyphs_.Width(shown[i]);
    if (rel < at + (w + 1) / 2) return i;
    at += w;
  }
  return shown.size();
}

// Scrolls by the least that shows the caret; text that fits never scrolls.
void TEdit::ShowCaret() {
  TRect in = InnerRect();
  int room = std::max(1, in.Width() - 2 * kTextMargin);
  int caretX = XOf(editor_.Caret());
  int total = XOf(editor_.Text().size());
  int old = scroll_;
  if (caretX - scroll_ > room - 1) scroll_ = caretX - room + 1;
  if (caretX < scroll_) scroll_ = caretX;
  // No empty space after the text while some of it is scrolled away.
  scroll_ = std::clamp(scroll_, 0, std::max(0, std::max(total - room + 1, caretX - room + 1)));
  if (scroll_ != old) Invalidate();
}

void TEdit::Resize() {
  TTextBox::Resize();
  ShowCaret();
}

void TEdit::Paint(Canvas& canvas) {
  std::optional<TTextPaint> paint = BeginTextPaint(canvas);
  if (!paint) return;
  TPoint o = TextOrigin();
  std::string shown = Shown();
  int height = glyphs_.Height();
  canvas.SetFont(paint->normal);
  canvas.DrawTextAt(o.X, o.Y, shown);
  bool focused = Focused();
  // The selection shows only while the box has the focus, as the system's
  // boxes hide it by default.
  if (focused && editor_.HasSelection()) {
    size_t s = editor_.SelStart(), e = editor_.SelEnd();
    PaintSelected(canvas, *paint, o.X + XOf(s), o.X + XOf(e), o.Y, height,
                  std::string_view(shown).substr(s, e - s));
  }
  if (focused) PaintCaret(canvas, o.X + XOf(editor_.Caret()), o.Y, height);
  EndTextPaint(canvas, *paint);
}

}  // namespace plat
