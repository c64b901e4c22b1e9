#pragma once
// The platform's font object: what the engine asks for (face, size, colour,
// styles, character set) and the metrics a surface measures for it.
//
// TFont is a plain value with a change handler, as the component library's
// font: every setter that changes something calls the handler. The handler
// is a plain function and a context pointer (the shape of the component
// library's method pointer): two words, where a std::function would take
// four and possibly a heap block, in a value that is copied often.

#include <cstdint>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/CodePage.h"

namespace plat {

// Style bits. The values are the bits of the component library's style set,
// so a set stored as a byte reads the same (underline is 4).
enum FontStyle : uint8_t {
  fsBold = 1,
  fsItalic = 2,
  fsUnderline = 4,
  fsStrikeOut = 8,
};
using TFontStyles = uint8_t;

class TFont {
 public:
  TFont() = default;
  TFont(std::string name, int size, TColor color = clWindowText, TFontStyles style = 0,
        uint8_t charset = Charset::Default)
      : name_(std::move(name)), size_(size), color_(color), style_(style), charset_(charset) {}
  // Copies take the values, never the change handler.
  TFont(const TFont& o)
      : name_(o.name_), size_(o.size_), color_(o.color_), style_(o.style_), charset_(o.charset_) {}
  TFont& operator=(const TFont& o) {
    Assign(o);
    return *this;
  }
  virtual ~TFont() = default;

  const std::string& Name() const { return name_; }
  int Size() const { return size_; }  // points
  TColor Color() const { return color_; }
  TFontStyles Style() const { return style_; }
  uint8_t Charset() const { return charset_; }

  void SetName(const std::string& v) { Set(name_, v); }
  void SetSize(int v) { Set(size_, v); }
  void SetColor(TColor v) { Set(color_, v); }
  void SetStyle(TFontStyles v) { Set(style_, v); }
  void SetCharset(uint8_t v) { Set(charset_, v); }

  // Takes every value of another font; one change notification at most.
  void Assign(const TFont& o) {
    bool changed = name_ != o.name_ || size_ != o.size_ || color_ != o.color_ ||
                   style_ != o.style_ || charset_ != o.charset_;
    name_ = o.name_;
    size_ = o.size_;
    color_ = o.color_;
    style_ = o.style_;
    charset_ = o.charset_;
    if (changed) Changed();
  }

  // Same face, size, styles and character set: the same glyphs. Colour does
  // not count.
  bool SameShape(const TFont& o) const {
    return size_ == o.size_ && style_ == o.style_ && charset_ == o.charset_ && name_ == o.name_;
  }

  // Called with its context after every change; none when null.
  using TChangeHandler = void (*)(void* context);
  void SetOnChange(TChangeHandler handler, void* context) {
    onChange_ = handler;
    onChangeContext_ = context;
  }

 protected:
  void Changed() {
    if (onChange_) onChange_(onChangeContext_);
  }

 private:
  template <typename T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }

  std::string name_ = "Arial";
  int size_ = 10;
  TColor color_ = clWindowText;
  TFontStyles style_ = 0;
  uint8_t charset_ = Charset::Default;
  TChangeHandler onChange_ = nullptr;
  void* onChangeContext_ = nullptr;
};

// Text metrics of a font, in pixels, as GDI reports them (TEXTMETRIC).
// Height = Ascent + Descent; InternalLeading is the part of Height above the
// em square; ExternalLeading is extra space the font suggests between lines.
struct FontMetrics {
  int Height = 0;
  int Ascent = 0;
  int Descent = 0;
  int InternalLeading = 0;
  int ExternalLeading = 0;
  int AveCharWidth = 0;
  int MaxCharWidth = 0;
  int Overhang = 0;
};

// Pixel size of a point size on the 96-dpi screen the engine assumes.
inline int PointsToPixels(int points) {
  return static_cast<int>((static_cast<long long>(points) * 96 + (points >= 0 ? 36 : -36)) / 72);
}

}  // namespace plat
