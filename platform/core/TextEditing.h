#pragma once
// TTextEditor: the text, caret and selection behind edit boxes and memos,
// with no drawing in it. TGlyphWidths: the per-byte widths of a font that
// the boxes lay text out with.
//
// Text is 8-bit (one byte, one character). Inside a multi-line editor a
// line break is one '\n'; text set from outside may break lines with CR LF,
// CR or LF. Positions are byte offsets from 0 to the length; the selection
// runs between the anchor and the caret.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Font.h"

namespace plat {

class TTextEditor {
 public:
  enum class TLines { Single, Multi };
  explicit TTextEditor(TLines lines) : lines_(lines) {}

  const std::string& Text() const { return text_; }
  // Replaces the text as it stands (only line breaks are normalised in a
  // multi-line editor; the maximum length does not apply, as when a program
  // sets a system edit box's text); caret and anchor go to the start.
  void SetText(std::string_view text);
  bool MultiLine() const { return lines_ == TLines::Multi; }

  // Most characters the user may bring in by typing or pasting; 0: no limit.
  size_t MaxLength() const { return maxLength_; }
  void SetMaxLength(size_t n) { maxLength_ = n; }

  size_t Caret() const { return caret_; }
  size_t Anchor() const { return anchor_; }
  size_t SelStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  size_t SelEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool HasSelection() const { return caret_ != anchor_; }
  std::string SelectedText() const { return text_.substr(SelStart(), SelEnd() - SelStart()); }

  // Puts the caret at pos (clamped); extend keeps the anchor, so the
  // selection grows or shrinks, otherwise nothing stays selected.
  void MoveTo(size_t pos, bool extend);
  void Select(size_t anchor, size_t caret);
  void SelectAll() { Select(0, text_.size()); }

  // Replaces the selection with text the user typed or pasted. Control
  // characters are dropped (tabs stay; a multi-line editor keeps line
  // breaks, a single-line one takes the text up to its first line break),
  // and the text is cut to what the maximum length leaves room for. True
  // when the text changed.
  bool Insert(std::string_view typed);
  // Backspace and Delete: the selection when there is one, else one
  // character before or after the caret.
  bool DeleteBackward();
  bool DeleteForward();

  // Word and line boundaries around a position (lines are the text's own,
  // between line breaks).
  size_t WordLeft(size_t pos) const;
  size_t WordRight(size_t pos) const;
  // The word (or run of spaces or punctuation) a double click at a position
  // takes: the run of the character there, or the word just before it.
  std::pair<size_t, size_t> WordAt(size_t pos) const;
  size_t LineStart(size_t pos) const;
  size_t LineEnd(size_t pos) const;

 private:
  TLines lines_;
  std::string text_;
  size_t caret_ = 0;
  size_t anchor_ = 0;
  size_t maxLength_ = 0;
};

// Widths of the 256 byte values in one font and its line height, measured
// on the screen surface; text widths are sums of these, as the surface
// promises. A byte's width is measured the first time it is asked for: a
// control shows few of the 256, and measuring one may cost hinting a glyph.
class TGlyphWidths {
 public:
  // Starts again when the font's shape differs from the last one.
  void Use(const TFont& font);
  int Width(char c) const {
    const int known = widths_[static_cast<unsigned char>(c)];
    return known != kUnmeasured ? known : Measure(std::string_view(&c, 1), c);
  }
  int RunWidth(std::string_view text) const;
  int Height() const { return height_; }
  int Ascent() const { return ascent_; }

 private:
  static constexpr int kUnmeasured = -1;
  // Measures the bytes of `text` not measured yet; returns the width of c.
  int Measure(std::string_view text, char c) const;

  bool measured_ = false;
  TFont font_;
  mutable std::array<int, 256> widths_{};
  int height_ = 0;
  int ascent_ = 0;
};

}  // namespace plat
