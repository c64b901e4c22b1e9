#pragma once
// The one place the still-picture loaders reach the GIF decoder of gif/.
// Animated GIFs are shown by their first frame here; pages keep them as
// animated images of gif/ (the document's FetchImage), which the
// document's 50 ms animation timer drives.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Bitmap.h"

struct TGifStill {
  plat::Bitmap Frame;
  // The decoder's mask of the GIF's transparent colour, or none.
  std::unique_ptr<plat::MaskBitmap> Mask;
  // The file has one frame only.
  bool Still = true;
};

// Decodes a GIF file's bytes to its first frame; false when it cannot.
bool LoadGifStill(const uint8_t* data, size_t size, TGifStill& out);
