#pragma once
// One face at one pixel size: GDI-style metrics, the width of every byte and
// the rendered glyph images, all cached for the life of the object.
//
// Widths come from hinted (monochrome-target) advances rounded to whole
// pixels, one per byte of the font's code page and summed without kerning.
// Each is measured the first time a byte is asked for: hinting a glyph is
// the dear part of opening a font, and a page uses few of the 256 bytes.
// Glyphs are drawn anti-aliased from the same hinted outlines, each at the pen
// position those widths give, so drawn text covers exactly what was measured.
// A font without synthetic styles keeps the hinted outline of the load that
// measures a byte for text and makes the byte's image from it when the byte
// is drawn, since text measured is often drawn; Metrics(), which measures
// all 256 bytes, keeps none. Fonts drawn from one face of a file share it,
// each with a size of its own.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Font.h"
#include "platform/raster/FtFace.h"
#include "platform/raster/FtLibrary.h"
#include "platform/raster/HintedOutline.h"

struct FT_FaceRec_;
struct FT_SizeRec_;

namespace plat::raster {

struct FontFile;

// A glyph's coverage image, placed relative to the pen on the baseline.
struct GlyphImage {
  int Left = 0;  // from the pen to the first column
  int Top = 0;   // from the baseline up to the first row
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Coverage;  // Width x Height, 0 = none, 255 = full
};

// A horizontal stroke relative to the baseline: rows [Offset, Offset +
// Thickness) below it (negative Offset is above).
struct StrokeRows {
  int Offset = 0;
  int Thickness = 1;
};

class RasterFont {
 public:
  // Opens the file at the pixel size. Usable() is false when the file cannot
  // be opened or scaled; such a font measures as a plain box font and draws
  // nothing, so layout still has something to work with.
  RasterFont(std::shared_ptr<FtLibrary> library, const FontFile& file, int pixelSize,
             uint8_t charset, bool bold, bool italic);
  ~RasterFont();
  RasterFont(const RasterFont&) = delete;
  RasterFont& operator=(const RasterFont&) = delete;

  bool Usable() const { return face_ != nullptr; }
  int PixelSize() const { return pixelSize_; }
  // All of the metrics; the first call measures every byte for the average
  // and widest character widths.
  const FontMetrics& Metrics();
  // The metrics that set line heights and baselines, with AveCharWidth and
  // MaxCharWidth left 0, so asking for them measures no glyph.
  FontMetrics LineMetrics() const;
  int Advance(uint8_t byte) {
    int known = advances_[byte];
    return known != kUnknownAdvance ? known : MeasureAdvance(byte, ImageToo::Yes);
  }
  // Width of n bytes; clamped to the int range.
  int RunWidth(const char* chars, size_t n);
  // The most of the n bytes whose run is at most `width` wide, and its
  // width in *fitted when asked: a run's width is the sum of its advances.
  int FittingChars(const char* chars, size_t n, int width, int* fitted);
  // The byte's image, made the first time it is asked for; it stays where
  // it is for the life of the font.
  const GlyphImage& Glyph(uint8_t byte) {
    const GlyphImage* made = imageOf_[byte];
    return made ? *made : MakeImage(byte);
  }
  StrokeRows Underline() const { return underline_; }
  StrokeRows StrikeOut() const { return strikeOut_; }

 private:
  void LoadMetrics();
  // Whether measuring a byte of a font without synthetic styles also keeps
  // the hinted outline of that load, for the image should the byte be drawn.
  enum class ImageToo : bool { No, Yes };
  int MeasureAdvance(uint8_t byte, ImageToo imageToo);
  void MeasureCharWidths();
  void FallbackMetrics();
  const GlyphImage& MakeImage(uint8_t byte);
  void Render(uint8_t byte, GlyphImage& out);

  // The face, made active at this font's size.
  FT_FaceRec_* ActiveFace();

  // In this order, so the size goes before the face and the face before
  // the library.
  std::shared_ptr<FtLibrary> library_;
  std::shared_ptr<FtFace> sharedFace_;
  FT_SizeRec_* size_ = nullptr;  // owned; of sharedFace_
  FT_FaceRec_* face_ = nullptr;  // sharedFace_'s, once scaled to this size
  int pixelSize_;
  bool emboldenSynthetic_ = false;
  bool obliqueSynthetic_ = false;
  FontMetrics metrics_;
  StrokeRows underline_, strikeOut_;
  std::array<uint32_t, 256> glyphIndex_{};
  // Stands for a width not yet measured; far above any real one.
  static constexpr int kUnknownAdvance = 1 << 30;
  bool charWidthsKnown_ = false;
  std::array<int, 256> advances_{};
  // Per byte, its image, or nullptr until it is made: a page draws few of
  // the 256 bytes, so only those made take room (in images_). Bytes of one
  // glyph share its image, and every empty one is one shared image.
  std::array<const GlyphImage*, 256> imageOf_{};
  std::vector<std::unique_ptr<GlyphImage>> images_;
  // Per byte, 1 + the place in outlines_ of the hinted outline kept from
  // measuring it, or 0 when none is kept; it goes when the byte is drawn.
  std::array<uint16_t, 256> outlineOf_{};
  std::vector<HintedOutline> outlines_;
};

}  // namespace plat::raster
