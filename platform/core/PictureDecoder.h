#pragma once
// Decoders for the compressed picture formats whose libraries the engine
// must not include (PNG through libpng, JPEG through libjpeg). The engine
// asks for a decoder by format; a backend library registers them at start
// (the raster backend does so when its graphics system is installed). A
// format with no registered decoder is simply a picture that cannot be
// loaded.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Bitmap.h"

namespace plat {

// No decoder allocates pixels for a picture larger than this, whatever its
// header claims: at 4 bytes a pixel that is 64 MB, far beyond any screen a
// disc menu is shown on. Checked before any pixel memory is taken.
constexpr int kMaxPictureSide = 16384;
constexpr long long kMaxPicturePixels = 16LL * 1024 * 1024;

inline bool PictureSizeAcceptable(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

enum class PictureFormat { Png, Jpeg };

class PictureDecoder {
 public:
  virtual ~PictureDecoder() = default;
  // Decodes a whole file's bytes into out (opaque pixels: an alpha channel
  // is composed over white). False, with a short reason in *error when
  // given, for data it cannot decode; never throws. A picture that is cut
  // short after its first rows may still decode, with the missing rows
  // filled in as the library does.
  virtual bool Decode(const uint8_t* data, size_t size, Bitmap& out, std::string* error) = 0;
};

// The registered decoder of a format, or null. Registering null removes it.
PictureDecoder* DecoderFor(PictureFormat format);
void SetDecoder(PictureFormat format, PictureDecoder* decoder);

}  // namespace plat
