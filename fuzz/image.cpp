// Feeds arbitrary bytes to every picture loader that goes by content: the
// format-detecting decoder (BMP, GIF, PNG, JPEG), the host-stream loader
// with and without TRANSP, the transparency scans and the mask builder.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "images/ImageLoaders.h"
#include "images/Transparency.h"
#include "platform/core/PictureDecoder.h"
#include "platform/raster/PictureDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (plat::raster::InstallPictureDecoders(), true);
  (void)ready;
  auto bitmap = LoadPictureBytes(data, size, true);
  if (bitmap && !plat::PictureSizeAcceptable(bitmap->Width(), bitmap->Height())) std::abort();
  if (bitmap) {
    auto mask = MakeMask(*bitmap, false, 0);
    if (!mask || mask->Width() != bitmap->Width()) std::abort();
  }
  plat::TColor color = 0;
  GifTransparentColorOf(data, size, color);
  PngTransparentColorOf(data, size, color);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (TTransparency asked : {trOpaque, trLowerLeft}) {
    TTransparency kind = asked;
    std::unique_ptr<plat::MaskBitmap> mask;
    LoadImageStream(bytes, kind, mask);
    kind = asked;
    LoadImageBytes(data, size, ".png", kind, mask);
  }
  return 0;
}
