#include "platform/core/TextEditing.h"

#include <algorithm>

#include "platform/core/Canvas.h"

namespace plat {
namespace {

bool IsWordChar(char c) {
  auto u = static_cast<unsigned char>(c);
  return u >= 128 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         c == '_';
}

// Character classes for word steps: 0 space, 1 word, 2 punctuation, 3 break.
int ClassOf(char c) {
  if (c == '\n') return 3;
  if (c == ' ' || c == '\t') return 0;
  return IsWordChar(c) ? 1 : 2;
}

}  // namespace

void TTextEditor::SetText(std::string_view text) {
  text_.clear();
  if (MultiLine()) {
    text_.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r') {
        text_ += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      } else {
        text_ += text[i];
      }
    }
  } else {
    text_.assign(text);
  }
  caret_ = anchor_ = 0;
}

void TTextEditor::MoveTo(size_t pos, bool extend) {
  caret_ = std::min(pos, text_.size());
  if (!extend) anchor_ = caret_;
}

void TTextEditor::Select(size_t anchor, size_t caret) {
  anchor_ = std::min(anchor, text_.size());
  caret_ = std::min(caret, text_.size());
}

bool TTextEditor::Insert(std::string_view typed) {
  std::string clean;
  clean.reserve(typed.size());
  for (size_t i = 0; i < typed.size(); ++i) {
    char c = typed[i];
    if (c == '\r' || c == '\n') {
      if (!MultiLine()) break;
      if (c == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n') ++i;
      clean += '\n';
    } else if (static_cast<unsigned char>(c) >= 32 || c == '\t') {
      if (c != 127) clean += c;
    }
  }
  size_t start = SelStart(), end = SelEnd();
  if (maxLength_ > 0) {
    size_t kept = text_.size() - (end - start);
    size_t room = maxLength_ > kept ? maxLength_ - kept : 0;
    if (clean.size() > room) clean.resize(room);
  }
  if (clean.empty() && start == end) return false;
  text_.replace(start, end - start, clean);
  caret_ = anchor_ = start + clean.size();
  return true;
}

bool TTextEditor::DeleteBackward() {
  if (HasSelection()) return Insert({});
  if (caret_ == 0) return false;
  text_.erase(caret_ - 1, 1);
  anchor_ = --caret_;
  return true;
}

bool TTextEditor::DeleteForward() {
  if (HasSelection()) return Insert({});
  if (caret_ >= text_.size()) return false;
  text_.erase(caret_, 1);
  anchor_ = caret_;
  return true;
}

// As the system's edit boxes step: back over spaces, then over one run of
// the same class.
size_t TTextEditor::WordLeft(size_t pos) const {
  pos = std::min(pos, text_.size());
  while (pos > 0 && ClassOf(text_[pos - 1]) == 0) --pos;
  if (pos > 0 && ClassOf(text_[pos - 1]) == 3) return pos - 1;
  if (pos == 0) return 0;
  int cls = ClassOf(text_[pos - 1]);
  while (pos > 0 && ClassOf(text_[pos - 1]) == cls) --pos;
  return pos;
}

// Forward over one run, then over the spaces after it.
size_t TTextEditor::WordRight(size_t pos) const {
  size_t n = text_.size();
  pos = std::min(pos, n);
  if (pos < n && ClassOf(text_[pos]) == 3) return pos + 1;
  if (pos < n && ClassOf(text_[pos]) != 0) {
    int cls = ClassOf(text_[pos]);
    while (pos < n && ClassOf(text_[pos]) == cls) ++pos;
  }
  while (pos < n && ClassOf(text_[pos]) == 0) ++pos;
  return pos;
}

// The run holding the character at pos; a position right after a word
// (a click on the right half of its last letter) takes that word.
std::pair<size_t, size_t> TTextEditor::WordAt(size_t pos) const {
  size_t n = text_.size();
  pos = std::min(pos, n);
  size_t at = pos;
  if (at > 0 && ClassOf(text_[at - 1]) == 1 && (at == n || ClassOf(text_[at]) != 1)) --at;
  if (at >= n || text_[at] == '\n') return {pos, pos};
  int cls = ClassOf(text_[at]);
  size_t start = at, end = at + 1;
  while (start > 0 && ClassOf(text_[start - 1]) == cls) --start;
  while (end < n && ClassOf(text_[end]) == cls) ++end;
  return {start, end};
}

size_t TTextEditor::LineStart(size_t pos) const {
  pos = std::min(pos, text_.size());
  size_t br = pos == 0 ? std::string::npos : text_.rfind('\n', pos - 1);
  return br == std::string::npos ? 0 : br + 1;
}

size_t TTextEditor::LineEnd(size_t pos) const {
  size_t br = text_.find('\n', std::min(pos, text_.size()));
  return br == std::string::npos ? text_.size() : br;
}

void TGlyphWidths::Use(const TFont& font) {
  if (measured_ && font_.SameShape(font)) return;
  measured_ = true;
  font_ = font;
  if (!HasGraphics()) {
    // Nothing to measure on: a plain fixed cell keeps layout sane.
    widths_.fill(8);
    height_ = 16;
    ascent_ = 13;
    return;
  }
  widths_.fill(kUnmeasured);
  Canvas& canvas = Graphics().ScreenCanvas();
  TFont saved = canvas.Font();
  canvas.SetFont(font);
  // Heights only: the character widths of the full metrics cost a pass
  // over every byte of the font.
  FontMetrics m = canvas.LineMetrics();
  height_ = m.Height;
  ascent_ = m.Ascent;
  canvas.SetFont(saved);
}

int TGlyphWidths::Measure(std::string_view text, char c) const {
  Canvas& canvas = Graphics().ScreenCanvas();
  TFont saved = canvas.Font();
  canvas.SetFont(font_);
  for (char b : text) {
    int& width = widths_[static_cast<unsigned char>(b)];
    if (width == kUnmeasured) width = canvas.TextRunWidth(&b, 1);
  }
  canvas.SetFont(saved);
  return widths_[static_cast<unsigned char>(c)];
}

int TGlyphWidths::RunWidth(std::string_view text) const {
  int w = 0;
  for (char c : text) {
    const int known = widths_[static_cast<unsigned char>(c)];
    // The first byte not measured yet has the rest of the text measured
    // with it, under one change of font.
    w += known != kUnmeasured ? known : Measure(text, c);
  }
  return w;
}

}  // namespace plat
