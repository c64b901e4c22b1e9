#include "platform/raster/RasterFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "platform/core/CodePage.h"
#include "platform/core/Geometry.h"
#include "platform/raster/FontResolver.h"

namespace plat::raster {
namespace {

// Hinted for a monochrome target: the bytecode runs in full (interpreter
// 35), which gives whole-pixel advances like the Windows rasteriser's.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP;

// The classic OS/2 average-width weights of a..z, then space; they add up
// to 1000.
constexpr int kLowerCaseWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                       56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
constexpr int kSpaceWeight = 166;

// What a byte with nothing to draw draws.
const GlyphImage kNoImage;

// Copies an anti-aliased rendering into `out`; leaves `out` empty when
// there is nothing to draw.
void CopyCoverage(const FT_Bitmap& bm, int left, int top, GlyphImage& out) {
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return;
  out.Left = left;
  out.Top = top;
  out.Width = static_cast<int>(bm.width);
  out.Height = static_cast<int>(bm.rows);
  out.Coverage.resize(static_cast<size_t>(out.Width) * out.Height);
  int grays = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
  for (int y = 0; y < out.Height; ++y) {
    // A negative pitch stores the rows bottom first.
    int stored = bm.pitch >= 0 ? y : out.Height - 1 - y;
    const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(stored) * std::abs(bm.pitch);
    uint8_t* dst = out.Coverage.data() + static_cast<size_t>(y) * out.Width;
    for (int x = 0; x < out.Width; ++x)
      dst[x] = grays == 255 ? row[x] : static_cast<uint8_t>(row[x] * 255 / grays);
  }
}

// Renders the outline loaded in the slot.
void ImageOfSlot(FT_GlyphSlot slot, GlyphImage& out) {
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
  CopyCoverage(slot->bitmap, slot->bitmap_left, slot->bitmap_top, out);
}

// Renders an outline kept from a slot: FreeType renders it through a slot
// of its own with the same renderer, so the image and its place are those
// the slot would have given.
void ImageOfOutline(FT_Library library, const HintedOutline& kept, GlyphImage& out) {
  FT_Glyph shell = nullptr;
  if (FT_New_Glyph(library, FT_GLYPH_FORMAT_OUTLINE, &shell) != 0) return;
  auto* outline = &reinterpret_cast<FT_OutlineGlyph>(shell)->outline;
  std::vector<FT_Vector> points;
  kept.Restore(*outline, points);
  FT_Glyph image = shell;
  if (FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, nullptr, 0) == 0 && image != shell) {
    const auto* bitmap = reinterpret_cast<const FT_BitmapGlyphRec*>(image);
    CopyCoverage(bitmap->bitmap, bitmap->left, bitmap->top, out);
    FT_Done_Glyph(image);
  }
  // The outline's arrays are not the shell's to free.
  *outline = {};
  FT_Done_Glyph(shell);
}

}  // namespace

RasterFont::RasterFont(std::shared_ptr<FtLibrary> library, const FontFile& file, int pixelSize,
                       uint8_t charset, bool bold, bool italic)
    : library_(std::move(library)), pixelSize_(pixelSize) {
  if (library_ && !file.Path.empty()) sharedFace_ = library_->Face(file.Path, file.Index);
  if (sharedFace_) {
    size_ = sharedFace_->NewSize();
    if (size_ && FT_Activate_Size(size_) == 0 &&
        FT_Set_Pixel_Sizes(sharedFace_->Get(), 0, pixelSize_) == 0) {
      face_ = sharedFace_->Get();
    } else {
      if (size_) FT_Done_Size(std::exchange(size_, nullptr));
      sharedFace_.reset();
    }
  }
  if (!face_) {
    FallbackMetrics();
    return;
  }
  emboldenSynthetic_ = bold && !file.Bold;
  obliqueSynthetic_ = italic && !file.Italic;

  bool symbol = FT_Select_Charmap(face_, FT_ENCODING_UNICODE) != 0 &&
                FT_Select_Charmap(face_, FT_ENCODING_MS_SYMBOL) == 0;
  int codePage = CodePageOfCharset(charset);
  for (int b = 0; b < 256; ++b) {
    FT_UInt index;
    if (symbol) {
      // Symbol fonts keep their glyphs at U+F000 + byte.
      index = FT_Get_Char_Index(face_, 0xF000u + b);
      if (index == 0) index = FT_Get_Char_Index(face_, b);
    } else {
      index = FT_Get_Char_Index(face_, ByteToUnicode(codePage, static_cast<uint8_t>(b)));
    }
    glyphIndex_[b] = index;  // 0 is the font's missing-glyph box
  }
  advances_.fill(kUnknownAdvance);
  LoadMetrics();
}

RasterFont::~RasterFont() {
  if (size_) FT_Done_Size(size_);
}

FT_Face RasterFont::ActiveFace() {
  if (face_->size != size_) FT_Activate_Size(size_);
  return face_;
}

void RasterFont::FallbackMetrics() {
  int ascent = MulDiv(pixelSize_, 4, 5);
  metrics_.Ascent = ascent;
  metrics_.Descent = pixelSize_ - ascent;
  metrics_.Height = pixelSize_;
  int width = std::max(1, pixelSize_ / 2);
  advances_.fill(width);
  metrics_.AveCharWidth = width;
  metrics_.MaxCharWidth = width;
  charWidthsKnown_ = true;
  underline_ = {1, 1};
  strikeOut_ = {-std::max(1, ascent / 3), 1};
}

int RasterFont::MeasureAdvance(uint8_t byte, ImageToo imageToo) {
  const FT_UInt index = glyphIndex_[byte];
  int advance = 0;
  if (FT_Load_Glyph(ActiveFace(), index, kLoadFlags) == 0) {
    if (emboldenSynthetic_) FT_GlyphSlot_Embolden(face_->glyph);
    advance = static_cast<int>((face_->glyph->advance.x + 32) >> 6);
    // Much of what is measured for text is drawn later, and the hinted load
    // is the dear part of both: a plain font keeps this load's outline (same
    // flags, same size), the one a later load would give, and renders it
    // only if the byte is drawn. Synthetic styles shape the outline
    // differently for the two uses.
    if (imageToo == ImageToo::Yes && !emboldenSynthetic_ && !obliqueSynthetic_ && !imageOf_[byte] &&
        outlineOf_[byte] == 0 && face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      HintedOutline kept = HintedOutline::Of(face_->glyph->outline);
      if (!kept.Empty()) {
        outlines_.push_back(std::move(kept));
        outlineOf_[byte] = static_cast<uint16_t>(outlines_.size());
      }
    }
  }
  advance = std::max(0, advance);
  // Every byte drawn with the same glyph (most often the missing-glyph box)
  // gets the width at once.
  for (int b = 0; b < 256; ++b)
    if (glyphIndex_[b] == index) advances_[b] = advance;
  return advance;
}

void RasterFont::MeasureCharWidths() {
  if (charWidthsKnown_) return;
  charWidthsKnown_ = true;
  // Every byte, few of them ever drawn: widths only, no images.
  auto width = [this](int b) {
    const int known = advances_[b];
    return known != kUnknownAdvance ? known : MeasureAdvance(static_cast<uint8_t>(b), ImageToo::No);
  };
  long weighted = long{kSpaceWeight} * width(' ');
  for (int i = 0; i < 26; ++i) weighted += long{kLowerCaseWeights[i]} * width('a' + i);
  metrics_.AveCharWidth = static_cast<int>((weighted + 500) / 1000);
  int widest = 0;
  for (int b = 0; b < 256; ++b) widest = std::max(widest, width(b));
  metrics_.MaxCharWidth = widest;
}

const FontMetrics& RasterFont::Metrics() {
  MeasureCharWidths();
  return metrics_;
}

FontMetrics RasterFont::LineMetrics() const {
  FontMetrics m = metrics_;
  m.AveCharWidth = 0;
  m.MaxCharWidth = 0;
  return m;
}

void RasterFont::LoadMetrics() {
  int ppem = pixelSize_;
  int upem = face_->units_per_EM > 0 ? face_->units_per_EM : 2048;
  auto scale = [&](int units) { return MulDiv(units, ppem, upem); };

  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face_, FT_SFNT_POST));
  if (os2 && os2->version == 0xFFFF) os2 = nullptr;

  // The Windows ascent and descent, not the typographic ones: this is what
  // GDI reports and what line heights on Windows were built from.
  int winAscent, winDescent;
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    winAscent = os2->usWinAscent;
    winDescent = os2->usWinDescent;
  } else if (hhea) {
    winAscent = hhea->Ascender;
    winDescent = -hhea->Descender;
  } else {
    winAscent = face_->ascender;
    winDescent = -face_->descender;
  }
  metrics_.Ascent = scale(winAscent);
  metrics_.Descent = scale(winDescent);
  if (metrics_.Ascent + metrics_.Descent < 1) metrics_.Ascent = 1;
  metrics_.Height = metrics_.Ascent + metrics_.Descent;
  metrics_.InternalLeading = metrics_.Height - ppem;
  if (hhea) {
    int hheaSpan = hhea->Ascender - hhea->Descender;
    int gap = hhea->Line_Gap - ((winAscent + winDescent) - hheaSpan);
    metrics_.ExternalLeading = scale(std::max(0, gap));
  }

  metrics_.Overhang = 0;

  // Both positions are the top of the stroke, measured upwards from the
  // baseline; stored as rows below it.
  if (post && post->underlineThickness > 0)
    underline_ = {-scale(post->underlinePosition), std::max(1, scale(post->underlineThickness))};
  else
    underline_ = {std::max(1, metrics_.Descent / 2), 1};
  if (os2 && os2->yStrikeoutSize > 0)
    strikeOut_ = {-scale(os2->yStrikeoutPosition), std::max(1, scale(os2->yStrikeoutSize))};
  else
    strikeOut_ = {-std::max(1, metrics_.Ascent / 3), 1};
}

int RasterFont::RunWidth(const char* chars, size_t n) {
  if (!chars) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(chars);
  // Summed without a test per byte: a byte not yet measured counts
  // kUnknownAdvance, more than any real run short of a million characters
  // adds up to, and such a sum is made again byte by byte.
  long long sum = 0;
  for (size_t i = 0; i < n; ++i) sum += advances_[p[i]];
  if (sum >= kUnknownAdvance) {
    sum = 0;
    for (size_t i = 0; i < n; ++i) sum += Advance(p[i]);
  }
  return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

int RasterFont::FittingChars(const char* chars, size_t n, int width, int* fitted) {
  const auto* p = reinterpret_cast<const unsigned char*>(chars);
  constexpr size_t kBlock = 16;
  long long sum = 0;
  size_t i = 0;
  while (i < n) {
    // A block of bytes summed as RunWidth sums them, taken whole when it
    // fits and holds no byte not yet measured.
    if (n - i >= kBlock) {
      long long block = 0;
      for (size_t k = 0; k < kBlock; ++k) block += advances_[p[i + k]];
      if (block < kUnknownAdvance && sum + block <= width) {
        sum += block;
        i += kBlock;
        continue;
      }
    }
    // Otherwise byte by byte to the block's end, or to the first that
    // does not fit.
    for (const size_t end = std::min(n, i + kBlock); i < end; ++i) {
      const long long next = sum + Advance(p[i]);
      if (next > width) {
        if (fitted) *fitted = static_cast<int>(sum);
        return static_cast<int>(i);
      }
      sum = next;
    }
  }
  if (fitted) *fitted = static_cast<int>(sum);
  return static_cast<int>(i);
}

const GlyphImage& RasterFont::MakeImage(uint8_t byte) {
  auto image = std::make_unique<GlyphImage>();
  if (outlineOf_[byte] != 0)
    ImageOfOutline(library_->Get(), outlines_[outlineOf_[byte] - 1], *image);
  else if (face_)
    Render(byte, *image);
  const GlyphImage* made = &kNoImage;
  if (image->Width > 0) made = images_.emplace_back(std::move(image)).get();
  // Every byte of the glyph draws this image; an outline another of them
  // kept is of the same load and no longer needed.
  const uint32_t index = glyphIndex_[byte];
  for (int b = 0; b < 256; ++b)
    if (glyphIndex_[b] == index) {
      imageOf_[b] = made;
      if (outlineOf_[b] != 0) outlines_[std::exchange(outlineOf_[b], 0) - 1] = {};
    }
  return *made;
}

void RasterFont::Render(uint8_t byte, GlyphImage& out) {
  if (FT_Load_Glyph(ActiveFace(), glyphIndex_[byte], kLoadFlags) != 0) return;
  FT_GlyphSlot slot = face_->glyph;
  if (obliqueSynthetic_) FT_GlyphSlot_Oblique(slot);
  if (emboldenSynthetic_) FT_GlyphSlot_Embolden(slot);
  ImageOfSlot(slot, out);
}

}  // namespace plat::raster
