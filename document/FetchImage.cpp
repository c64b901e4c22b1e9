// The document's way to pictures: the shared cache first, then the host's
// image request or the file.
#include <algorithm>
#include <cctype>

#include "document/SectionList.h"
#include "document/SharedRoutines.h"
#include "images/GifBridge.h"
#include "images/ImageCache.h"
#include "images/ImageLoaders.h"
#include "images/Transparency.h"

namespace {

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// A GIF becomes a bitmap of its first frame, with the decoder's mask of its
// transparent colour (kind trGif), or else the lower-left colour's mask when
// TRANSP asked for it. Animated GIFs will stay animated images of gif/ here
// (frames, timing) once that decoder is part of the engine.
std::unique_ptr<plat::Bitmap> LoadGif(const std::string& bytes, TTransparency& kind,
                                      std::unique_ptr<plat::MaskBitmap>& mask) {
  TGifStill gif;
  if (!LoadGifStill(Bytes(bytes), bytes.size(), gif) || gif.Frame.Empty()) return nullptr;
  auto bitmap = std::make_unique<plat::Bitmap>(std::move(gif.Frame));
  if (gif.Mask) {
    mask = std::move(gif.Mask);
    kind = trGif;
  } else if (kind == trLowerLeft) {
    mask = MakeMask(*bitmap, false, 0);
  }
  return bitmap;
}

}  // namespace

std::string TSectionList::ImageCacheKey(const std::string& name) {
  std::string key = TrimControlChars(name);
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return key;
}

bool TSectionList::IsPendingImage(const std::string& name) const {
  std::string key = ImageCacheKey(name);
  return std::any_of(PendingImages.begin(), PendingImages.end(),
                     [&](const auto& p) { return ImageCacheKey(p.first) == key; });
}

void TSectionList::AddPendingImage(const std::string& name, const void* requester) {
  PendingImages.emplace_back(name, requester);
}

const plat::Bitmap* TSectionList::FetchImage(const std::string& name, TTransparency& kind,
                                             bool& pending, bool& fromCache,
                                             const plat::MaskBitmap*& mask) {
  pending = false;
  fromCache = false;
  mask = nullptr;
  std::string key = ImageCacheKey(name);
  TStringBitmapList& cache = ImageCache();
  if (TBitmapItem* item = cache.TakePicture(key)) {
    fromCache = true;
    if (item->Transparency == trGif || item->Transparency == trPng) {
      kind = item->Transparency;
    } else if (kind == trLowerLeft && !item->CachedMask) {
      item->CachedMask = MakeMask(*item->CachedPicture, false, 0);
      if (item->CachedMask) item->Transparency = trLowerLeft;
    }
    mask = item->CachedMask.get();
    return item->CachedPicture.get();
  }

  std::unique_ptr<plat::Bitmap> bitmap;
  std::unique_ptr<plat::MaskBitmap> ownMask;
  if (ImageRequest) {
    const std::string* data = ImageRequest(name, pending);
    if (pending || !data || data->empty()) return nullptr;
    if (IsGifKind(ImageKindOf(Bytes(*data), data->size()))) bitmap = LoadGif(*data, kind, ownMask);
    else bitmap = LoadImageStream(*data, kind, ownMask);
  } else {
    std::string bytes;
    if (!ReadPictureFile(name, bytes)) return nullptr;
    std::string extension = PictureExtension(name);
    // A file named .gif that holds something else is still shown, by the
    // still-picture loader that goes by content.
    if (extension == ".gif") bitmap = LoadGif(bytes, kind, ownMask);
    if (!bitmap) bitmap = LoadImageBytes(Bytes(bytes), bytes.size(), extension, kind, ownMask);
  }
  if (!bitmap) return nullptr;
  TTransparency entryKind = ownMask ? kind : trOpaque;
  TBitmapItem* item = cache.AddObject(
      key, std::make_unique<TBitmapItem>(std::move(bitmap), std::move(ownMask), entryKind));
  mask = item->CachedMask.get();
  return item->CachedPicture.get();
}
