/*
 * Carries text input from mouse, keyboard and clipboard to an editor object, which holds the text,
 * caret and selection. Edits by the user that the editor accepts go through Changed, which updates
 * the view and then fires OnChange; caret moves go through MoveCaret. Line layout, such as
 * PositionAt and LineStep, is asked of other methods. For painting, BeginTextPaint comes first and
 * hands out the fonts and clip that the later drawing uses.
 */
#include "platform/core/TextBox.h"

#include <algorithm>

#include "platform/core/CodePage.h"

namespace plat {

TTextBox::TTextBox(TControl* parent, TTextEditor::TLines lines)
    : TFramedBox(parent), editor_(lines) {
  SetCursor(crIBeam);
}

// Does not fire OnChange, unlike edits made by the user.
void TTextBox::SetText(const std::string& text) {
  editor_.SetText(text);
  TextChanged();
  Invalidate();
}

void TTextBox::SetSelection(int start, int length) {
  // Negative values count as zero; start 3 with length 4 selects from 3 up to, but not including,
  // 7.
  size_t s = static_cast<size_t>(std::max(0, start));
  size_t e = s + static_cast<size_t>(std::max(0, length));
  editor_.Select(s, e);
  ShowCaret();
  Invalidate();
}

void TTextBox::SelectAll() {
  editor_.SelectAll();
  ShowCaret();
  Invalidate();
}

void TTextBox::CopyToClipboard() {
  if (!editor_.HasSelection() || !CopyAllowed()) return;
  SetClipboardBytes(ClipboardForm(editor_.SelectedText()), CodePage());
}

void TTextBox::CutToClipboard() {
  // Tested here as well as in CopyToClipboard, or a refused copy would still delete the text.
  if (!editor_.HasSelection() || !CopyAllowed()) return;
  CopyToClipboard();
  // Inserting nothing replaces the selection with nothing.
  if (editor_.Insert({})) Changed();
}

void TTextBox::PasteFromClipboard() {
  if (editor_.Insert(ClipboardBytes(CodePage()))) Changed();
}

void TTextBox::Changed() {
  TextChanged();
  ShowCaret();
  Invalidate();
  // Comes last, so the handler finds the layout and caret already up to date.
  if (OnChange) OnChange(this);
}

void TTextBox::MoveCaret(size_t pos, bool extend) {
  editor_.MoveTo(pos, extend);
  ShowCaret();
  Invalidate();
}

void TTextBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft) return;
  // Tells DoEnter that the focus came by a click, so it does not select everything just before the
  // caret is placed.
  mouseFocus_ = true;
  SetFocus();
  mouseFocus_ = false;
  ForgetColumn();
  MoveCaret(PositionAt(x, y), (shift & ssShift) != 0);
  selecting_ = true;
}

void TTextBox::MouseMove(TShiftState shift, int x, int y) {
  TControl::MouseMove(shift, x, y);
  if (selecting_) MoveCaret(PositionAt(x, y), true);
}

void TTextBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseUp(button, shift, x, y);
  if (button == TMouseButton::mbLeft) selecting_ = false;
}

void TTextBox::DblClick(TShiftState shift, int x, int y) {
  if (OnDblClick) OnDblClick(this, TMouseButton::mbLeft, shift, x, y);
  // Looked up after the handler has run, so the word comes from the text as the handler left it.
  auto [start, end] = editor_.WordAt(PositionAt(x, y));
  editor_.Select(start, end);
  ShowCaret();
  Invalidate();
}

void TTextBox::KeyDown(int& key, TShiftState shift) {
  TControl::KeyDown(key, shift);
  // Only vertical moves keep the remembered column, so that a run of them can pass short lines and
  // return to it.
  if (key != Key::Up && key != Key::Down && key != Key::Prior && key != Key::Next) ForgetColumn();
  // Ctrl+Alt is AltGr on many keyboards: a character follows, no shortcut.
  bool sel = (shift & ssShift) != 0, ctrl = (shift & ssCtrl) != 0 && !(shift & ssAlt);
  size_t caret = editor_.Caret();
  // A plain arrow over a selection lands on its edge.
  auto collapse = [&](bool toEnd) {
    MoveCaret(toEnd ? editor_.SelEnd() : editor_.SelStart(), false);
  };
  switch (key) {
    case Key::Left:
      if (!sel && !ctrl && editor_.HasSelection())
        collapse(false);
      else
        MoveCaret(ctrl ? editor_.WordLeft(caret) : (caret > 0 ? caret - 1 : 0), sel);
      break;
    case Key::Right:
      if (!sel && !ctrl && editor_.HasSelection())
        collapse(true);
      else
        MoveCaret(ctrl ? editor_.WordRight(caret) : caret + 1, sel);
      break;
    case Key::Home:
      MoveCaret(ctrl ? 0 : ShownLineStart(caret), sel);
      break;
    case Key::End:
      MoveCaret(ctrl ? editor_.Text().size() : ShownLineEnd(caret), sel);
      break;
    case Key::Up:
      MoveCaret(LineStep(caret, -1), sel);
      break;
    case Key::Down:
      MoveCaret(LineStep(caret, 1), sel);
      break;
    case Key::Prior:
      MoveCaret(LineStep(caret, -PageRows()), sel);
      break;
    case Key::Next:
      MoveCaret(LineStep(caret, PageRows()), sel);
      break;
    case Key::Back:
      if (editor_.DeleteBackward()) Changed();
      break;
    case Key::Delete:
      // Shift+Delete is the old cut shortcut; with no selection it does nothing, and does not
      // delete forward.
      if (sel)
        CutToClipboard();
      else if (editor_.DeleteForward())
        Changed();
      break;
    case Key::Return:
      if (editor_.MultiLine() && editor_.Insert("\n")) Changed();
      break;
    case 'A':
      if (ctrl) SelectAll();
      break;
    case 'C':
      if (ctrl) CopyToClipboard();
      break;
    case 'X':
      if (ctrl) CutToClipboard();
      break;
    case 'V':
      if (ctrl) PasteFromClipboard();
      break;
    default:
      break;
  }
}

void TTextBox::KeyPressed(char& key) {
  TControl::KeyPressed(key);
  // Control characters are dropped because KeyDown already handles keys such as Backspace and
  // Return. Without the cast, bytes from 128 up would be negative where char is signed and
  // accented letters would be lost.
  if (static_cast<unsigned char>(key) < 32 || key == 127) return;
  if (editor_.Insert(std::string(1, key))) Changed();
}

void TTextBox::DoEnter() {
  if (SelectsAllOnEnter() && !mouseFocus_) editor_.SelectAll();
  ShowCaret();
  Invalidate();
  TControl::DoEnter();
}

void TTextBox::DoExit() {
  // Ends a drag whose button release may never arrive here.
  selecting_ = false;
  Invalidate();
  TControl::DoExit();
}

std::optional<TTextBox::TTextPaint> TTextBox::BeginTextPaint(Canvas& canvas) {
  TFramedBox::Paint(canvas);
  glyphs_.Use(Font());
  TTextPaint paint;
  paint.inner = InnerRect();
  paint.saved = canvas.ClipRect();
  paint.clip = paint.saved.Intersect(paint.inner);
  // Returns before the clip is touched. After a successful start the canvas stays clipped to the
  // inner area, and paint.saved holds the clip to put back.
  if (paint.clip.IsEmpty()) return std::nullopt;
  canvas.SetClipRect(paint.clip);
  paint.normal = Font();
  paint.normal.SetColor(Enabled() ? clWindowText : clGrayText);
  paint.highlighted = paint.normal;
  paint.highlighted.SetColor(clHighlightText);
  canvas.SetTextAlign(TextAlign::taTop);
  canvas.SetBkMode(BkMode::Transparent);
  return paint;
}

void TTextBox::PaintSelected(Canvas& canvas, const TTextPaint& paint, int x0, int x1, int y,
                             int height, std::string_view text) {
  canvas.SetBrushStyle(BrushStyle::bsSolid);
  canvas.SetBrushColor(clHighlight);
  // The background is filled first because the text is drawn in transparent mode.
  canvas.FillRect({x0, y, x1, y + height});
  canvas.SetFont(paint.highlighted);
  canvas.DrawTextAt(x0, y, text);
}

void TTextBox::PaintCaret(Canvas& canvas, int x, int y, int height) {
  canvas.SetBrushStyle(BrushStyle::bsSolid);
  canvas.SetBrushColor(clWindowText);
  canvas.FillRect({x, y, x + 1, y + height});
}

}  // namespace plat
