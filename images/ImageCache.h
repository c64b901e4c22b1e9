#pragma once
// The one picture cache of the program, shared by every viewer and kept
// from start to end. Entries are keyed by picture name (letter case
// ignored), count the images (and page backgrounds) that use them, and age
// by one with every document a viewer begins; an entry nobody uses is freed
// once it has sat idle for more documents than the age limit.

#include <map>
#include <memory>
#include <string>

#include "gif/GifImage.h"
#include "images/ImageKind.h"
#include "platform/core/Bitmap.h"

// An entry holds either a still picture (with its mask) or an animated GIF
// (whose strip carries its own mask).
class TBitmapItem {
 public:
  TBitmapItem(std::unique_ptr<plat::Bitmap> picture, std::unique_ptr<plat::MaskBitmap> mask,
              TTransparency transparency)
      : Transparency(transparency), CachedPicture(std::move(picture)), CachedMask(std::move(mask)) {}
  explicit TBitmapItem(std::unique_ptr<TGIFImage> gif)
      : Transparency(gif && gif->HasTransparency() ? trGif : trOpaque), CachedGif(std::move(gif)) {}

  // Documents begun since the entry was last taken.
  int IdleAge = 0;
  // Images and page backgrounds holding the picture now.
  int Users = 0;
  TTransparency Transparency;
  std::unique_ptr<plat::Bitmap> CachedPicture;
  std::unique_ptr<plat::MaskBitmap> CachedMask;
  // The first image to show it uses this object; later ones take copies.
  std::unique_ptr<TGIFImage> CachedGif;
};

class TStringBitmapList {
 public:
  // The age limit before a viewer sets its own (ImageCacheCount).
  static constexpr int kInitialAgeLimit = 4;

  // The entry of a key, or null. Does not count a use.
  TBitmapItem* Find(const std::string& key) const;
  // Adds a new entry (replacing none: an existing key is kept and the new
  // item dropped) and counts one use of what is under the key.
  TBitmapItem* AddObject(const std::string& key, std::unique_ptr<TBitmapItem> item);
  // The entry is used once more and is young again; null for no entry.
  TBitmapItem* TakePicture(const std::string& key);
  // Gives one use back; nothing when the key is unknown.
  void ReleaseUse(const std::string& key);
  // A new document begins: every entry ages by one, and those past the limit
  // that nobody uses are freed.
  void AgeAll();
  // Frees at once the unused entries older than n, then keeps n as limit.
  void SetAgeLimit(int n);
  int AgeLimit() const { return ageLimit_; }
  // Frees every entry nobody uses, whatever its age.
  void PurgeUnused();
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  struct KeyLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  template <typename Pred>
  void EraseIf(Pred pred);

  std::map<std::string, std::unique_ptr<TBitmapItem>, KeyLess> items_;
  int ageLimit_ = kInitialAgeLimit;
};

// The program's cache.
TStringBitmapList& ImageCache();
