#pragma once
// TEdit: the one-line edit box, with an optional password character (each
// character shows as it and nothing can be copied out) and a maximum length
// for what the user types or pastes. The text scrolls sideways to keep the
// caret in view.

#include "platform/core/TextBox.h"

namespace plat {

class TEdit : public TTextBox {
 public:
  explicit TEdit(TControl* parent = nullptr);

  char PasswordChar() const { return passwordChar_; }
  // 0: the text shows as it is.
  void SetPasswordChar(char c);
  int MaxLength() const { return static_cast<int>(editor_.MaxLength()); }
  // 0 or less: no limit.
  void SetMaxLength(int n) { editor_.SetMaxLength(n > 0 ? static_cast<size_t>(n) : 0); }
  // Pixels the text is scrolled to the left.
  int ScrollOffset() const { return scroll_; }

  void Paint(Canvas& canvas) override;
  void Resize() override;

 protected:
  size_t PositionAt(int x, int y) override;
  void TextChanged() override { ShowCaret(); }
  void ShowCaret() override;
  bool SelectsAllOnEnter() const override { return true; }
  bool CopyAllowed() const override { return passwordChar_ == 0; }

 private:
  // What shows: the text, or a password character per character.
  std::string Shown() const;
  // x of a position, from the left of the text.
  int XOf(size_t pos);
  // Left of the text and top of its line, in this control's coordinates.
  TPoint TextOrigin();

  char passwordChar_ = 0;
  int scroll_ = 0;
};

}  // namespace plat
