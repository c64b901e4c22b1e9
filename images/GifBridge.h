#pragma once
// The one place the image loaders reach the GIF decoder of gif/. Animated
// GIFs are shown by their first frame here; the frames and their timing
// belong to the animated image of gif/, which the document's 50 ms
// animation timer drives.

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
