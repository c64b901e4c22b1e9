#pragma once
// TMemo: the multi-line edit box. Enter breaks the line; with word wrap the
// lines wrap at spaces (a word wider than the box breaks where it must) and
// only vertical scrolling remains; without it lines run on and the box
// scrolls sideways too. The scroll bars, the mouse wheel and the caret keep
// the text in view.

#include <vector>

#include "platform/core/TextBox.h"

namespace plat {

class TMemo : public TTextBox {
 public:
  explicit TMemo(TControl* parent = nullptr);

  // The text with CR LF between lines.
  std::string Text() const override;
  // The lines as the text has them (not as wrapped).
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);

  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);

  // The first line shown (of the wrapped lines) and the sideways scroll in
  // pixels.
  int TopLine() const { return topLine_; }
  void SetTopLine(int line);
  int ScrollLeft() const { return left_; }
  // Lines as shown, after wrapping.
  int ShownLineCount() const { return static_cast<int>(rows_.size()); }
  // Whole lines that fit the box.
  int VisibleLines();

  void Paint(Canvas& canvas) override;
  void Resize() override;
  bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

 protected:
  size_t PositionAt(int x, int y) override;
  size_t LineStep(size_t pos, int lines) override;
  size_t ShownLineStart(size_t pos) override;
  size_t ShownLineEnd(size_t pos) override;
  int PageRows() override { return std::max(1, VisibleLines() - 1); }
  void TextChanged() override;
  void ShowCaret() override;
  std::string ClipboardForm(const std::string& selected) const override;
  void Scrolled(TScrollBarKind kind, int position) override;
  void ForgetColumn() override { wantX_ = -1; }

 private:
  struct Row {
    size_t start, end;  // [start, end) of the text; end stops before a '\n'
  };
  void Layout();
  void UpdateBars();
  // The row showing a position: a position at a wrap point belongs to the
  // row it starts.
  int RowOf(size_t pos) const;
  int XIn(const Row& row, size_t pos);
  size_t PositionInRow(const Row& row, int x);
  int LineHeight();

  bool wordWrap_ = false;
  std::vector<Row> rows_;
  int widest_ = 0;
  int topLine_ = 0;
  int left_ = 0;
  // Wanted x of up and down moves, kept across a run of them.
  int wantX_ = -1;
};

}  // namespace plat
