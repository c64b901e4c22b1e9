#pragma once
// TTextBox: what edit boxes and memos share: the editor (text, caret,
// selection), keys, typing, mouse selection and the clipboard. The two
// subclasses lay the text out and draw it (Edit.h, Memo.h).
//
// Keys: arrows, Home/End (Ctrl: whole text), Shift to select, Ctrl+arrow by
// words, Backspace/Delete, Ctrl+A select all, Ctrl+C copy, Ctrl+X or
// Shift+Delete cut, Ctrl+V paste, with the toolkit clipboard. Typed characters arrive
// as KeyPressed; control characters among them are ignored, because their
// keys were handled as KeyDown already. OnChange fires after every change
// the user makes (not after SetText).

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/FramedBox.h"
#include "platform/core/TextEditing.h"

namespace plat {

class TTextBox : public TFramedBox {
 public:
  TTextBox(TControl* parent, TTextEditor::TLines lines);

  // The text; a memo's line breaks come out as CR LF.
  virtual std::string Text() const { return editor_.Text(); }
  void SetText(const std::string& text);

  int SelStart() const { return static_cast<int>(editor_.SelStart()); }
  int SelLength() const { return static_cast<int>(editor_.SelEnd() - editor_.SelStart()); }
  // Selects length characters from start; the caret goes to the end.
  void SetSelection(int start, int length);
  std::string SelText() const { return editor_.SelectedText(); }
  int CaretPosition() const { return static_cast<int>(editor_.Caret()); }
  void SelectAll();

  // With a password character nothing can be copied or cut out of the box.
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();

  TNotifyEvent OnChange;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void DblClick(TShiftState shift, int x, int y) override;
  void KeyDown(int& key, TShiftState shift) override;
  void KeyPressed(char& key) override;
  void DoEnter() override;
  void DoExit() override;

 protected:
  // The position nearest a point of the control.
  virtual size_t PositionAt(int x, int y) = 0;
  // The caret position a line up (negative) or down from pos, keeping its x.
  virtual size_t LineStep(size_t pos, int /*lines*/) { return pos; }
  // A move other than up or down ends a run of them (which keep their x).
  virtual void ForgetColumn() {}
  // Start and end of the line shown at pos (a memo's wrapped line).
  virtual size_t ShownLineStart(size_t pos) { return editor_.LineStart(pos); }
  virtual size_t ShownLineEnd(size_t pos) { return editor_.LineEnd(pos); }
  // Rows a page key moves.
  virtual int PageRows() { return 1; }
  // Text or size changed: lay out again (then the caret is shown).
  virtual void TextChanged() {}
  // Scrolls so the caret shows.
  virtual void ShowCaret() {}
  // An edit box selects everything when the focus arrives by keyboard.
  virtual bool SelectsAllOnEnter() const { return false; }
  virtual bool CopyAllowed() const { return true; }
  // What the clipboard gets for the selection.
  virtual std::string ClipboardForm(const std::string& selected) const { return selected; }

  void Changed();
  // Moves the caret and repaints.
  void MoveCaret(size_t pos, bool extend);
  int CodePage() const { return CodePageOfCharset(Font().Charset()); }

  // Painting the text, as both boxes do it: BeginTextPaint draws the frame
  // and clips the canvas to the inside (nothing, when none of the inside
  // needs paint); EndTextPaint puts the old clip back.
  struct TTextPaint {
    TRect inner, clip, saved;
    TFont normal, highlighted;
  };
  std::optional<TTextPaint> BeginTextPaint(Canvas& canvas);
  static void EndTextPaint(Canvas& canvas, const TTextPaint& paint) {
    canvas.SetClipRect(paint.saved);
  }
  // Selected text on the highlight, from x0 to x1 on a row at y.
  static void PaintSelected(Canvas& canvas, const TTextPaint& paint, int x0, int x1, int y,
                            int height, std::string_view text);
  static void PaintCaret(Canvas& canvas, int x, int y, int height);

  TTextEditor editor_;
  TGlyphWidths glyphs_;

 private:
  bool selecting_ = false;
  bool mouseFocus_ = false;
};

}  // namespace plat
