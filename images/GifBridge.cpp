#include "images/GifBridge.h"

// Until the GIF decoder of gif/ is part of the engine no GIF can be
// decoded: every GIF is a picture that cannot be loaded. With it:
//   bool still;
//   auto gif = LoadGifStream(data, size, still);
//   if (!gif) return false;
//   out.Frame = gif->StillFrameBitmap();
//   if (auto* m = gif->StillFrameMask()) out.Mask = std::make_unique<plat::MaskBitmap>(*m);
//   out.Still = still;
//   return true;
bool LoadGifStill(const uint8_t*, size_t, TGifStill&) { return false; }
