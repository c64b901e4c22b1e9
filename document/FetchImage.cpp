// The document's way to pictures: the shared cache first, then the host's
// image request or the file.
#include <algorithm>
#include <cctype>

#include "document/DocumentHost.h"
#include "document/SectionList.h"
#include "document/SharedRoutines.h"
#include "gif/GifImage.h"
#include "images/ImageCache.h"
#include "images/ImageLoaders.h"
#include "images/Transparency.h"

namespace {

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// A GIF of one frame becomes a bitmap with the decoder's mask of its
// transparent colour (kind trGif), or else the lower-left colour's mask when
// TRANSP asked for it. A GIF of several frames stays an animated image.
struct TLoadedGif {
  std::unique_ptr<plat::Bitmap> still;
  std::unique_ptr<TGIFImage> animated;
};

TLoadedGif LoadGif(const std::string& bytes, TTransparency& kind,
                   std::unique_ptr<plat::MaskBitmap>& mask) {
  TLoadedGif loaded;
  bool still = true;
  std::unique_ptr<TGIFImage> gif = LoadGifStream(Bytes(bytes), bytes.size(), still);
  if (!gif || gif->ScreenWidth() <= 0 || gif->ScreenHeight() <= 0) return loaded;
  if (!still) {
    if (gif->HasTransparency()) kind = trGif;
    loaded.animated = std::move(gif);
    return loaded;
  }
  // The GIF goes away: its still picture is taken over, not copied.
  loaded.still = std::make_unique<plat::Bitmap>();
  std::unique_ptr<plat::MaskBitmap> gifMask;
  std::move(*gif).TakeStillFrame(*loaded.still, gifMask);
  if (gifMask) {
    mask = std::move(gifMask);
    kind = trGif;
  } else if (kind == trLowerLeft) {
    mask = MakeMask(*loaded.still, false, 0);
  }
  return loaded;
}

// What a caller that wants a still picture gets from an animated entry: the
// first frame, with its mask.
const plat::Bitmap* FirstFrameOf(TBitmapItem& item, TTransparency& kind,
                                 const plat::MaskBitmap*& mask) {
  mask = item.CachedGif->StillFrameMask();
  if (mask) kind = trGif;
  return &item.CachedGif->StillFrameBitmap();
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
                                             const plat::MaskBitmap*& mask, TGIFImage** animated) {
  pending = false;
  fromCache = false;
  mask = nullptr;
  if (animated) *animated = nullptr;
  std::string key = ImageCacheKey(name);
  TStringBitmapList& cache = ImageCache();
  if (TBitmapItem* item = cache.TakePicture(key)) {
    fromCache = true;
    if (item->CachedGif) {
      if (!animated) return FirstFrameOf(*item, kind, mask);
      if (item->Transparency == trGif) kind = trGif;
      *animated = item->CachedGif.get();
      return nullptr;
    }
    if (item->Transparency == trGif || item->Transparency == trPng) {
      kind = item->Transparency;
    } else if (kind == trLowerLeft && !item->CachedMask) {
      item->CachedMask = MakeMask(*item->CachedPicture, false, 0);
      if (item->CachedMask) item->Transparency = trLowerLeft;
    }
    mask = item->CachedMask.get();
    return item->CachedPicture.get();
  }

  TLoadedGif gif;
  std::unique_ptr<plat::Bitmap> bitmap;
  std::unique_ptr<plat::MaskBitmap> ownMask;
  if (AsksHostForImages()) {
    const std::string* data = Host->RequestImage(name, pending);
    if (pending || !data || data->empty()) return nullptr;
    if (IsGifKind(ImageKindOf(Bytes(*data), data->size()))) gif = LoadGif(*data, kind, ownMask);
    else bitmap = LoadImageStream(*data, kind, ownMask);
  } else {
    std::string bytes;
    if (!ReadPictureFile(name, bytes)) return nullptr;
    std::string extension = PictureExtension(name);
    // The content decides, so that a GIF animates whatever its name; a file
    // named .gif that holds something else is still shown, by the
    // still-picture loader that goes by content.
    if (extension == ".gif" || IsGifKind(ImageKindOf(Bytes(bytes), bytes.size())))
      gif = LoadGif(bytes, kind, ownMask);
    if (!gif.animated && !gif.still)
      bitmap = LoadImageBytes(Bytes(bytes), bytes.size(), extension, kind, ownMask);
  }
  if (gif.still) bitmap = std::move(gif.still);
  if (gif.animated) {
    TBitmapItem* item = cache.AddObject(key, std::make_unique<TBitmapItem>(std::move(gif.animated)));
    if (!item->CachedGif) return nullptr;
    if (animated) {
      *animated = item->CachedGif.get();
      return nullptr;
    }
    return FirstFrameOf(*item, kind, mask);
  }
  if (!bitmap) return nullptr;
  TTransparency entryKind = ownMask ? kind : trOpaque;
  TBitmapItem* item = cache.AddObject(
      key, std::make_unique<TBitmapItem>(std::move(bitmap), std::move(ownMask), entryKind));
  mask = item->CachedMask.get();
  return item->CachedPicture.get();
}
