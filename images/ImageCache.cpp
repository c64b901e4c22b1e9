/*
 * Keeps pictures in a map under case-blind keys, with use counts and idle ages deciding what may
 * be freed. AddObject and TakePicture each count a use that ReleaseUse gives back. Ageing, a new
 * limit and purging hand EraseIf a test that spares entries in use, whereas Clear drops them too.
 */
#include "images/ImageCache.h"

#include <algorithm>
#include <cctype>

bool TStringBitmapList::KeyLess::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) < std::toupper(static_cast<unsigned char>(y));
  });
}

template <typename Pred>
void TStringBitmapList::EraseIf(Pred pred) {
  for (auto it = items_.begin(); it != items_.end();)
    it = pred(*it->second) ? items_.erase(it) : std::next(it);
}

TBitmapItem* TStringBitmapList::Find(const std::string& key) const {
  auto it = items_.find(key);
  return it == items_.end() ? nullptr : it->second.get();
}

TBitmapItem* TStringBitmapList::AddObject(const std::string& key,
                                          std::unique_ptr<TBitmapItem> item) {
  // When the key exists, the passed item is destroyed on return, so callers must go on with the
  // returned pointer.
  auto [it, added] = items_.try_emplace(key, std::move(item));
  (void)added;
  ++it->second->Users;
  return it->second.get();
}

TBitmapItem* TStringBitmapList::TakePicture(const std::string& key) {
  TBitmapItem* item = Find(key);
  if (item) {
    item->IdleAge = 0;
    ++item->Users;
  }
  return item;
}

void TStringBitmapList::ReleaseUse(const std::string& key) {
  if (TBitmapItem* item = Find(key)) --item->Users;
}

void TStringBitmapList::AgeAll() {
  // The age rises before the test, also for entries in use: with limit 4, an unused entry goes on
  // the fifth call.
  EraseIf([this](TBitmapItem& item) { return ++item.IdleAge > ageLimit_ && item.Users <= 0; });
}

void TStringBitmapList::SetAgeLimit(int n) {
  EraseIf([n](const TBitmapItem& item) { return item.IdleAge > n && item.Users <= 0; });
  ageLimit_ = n;
}

void TStringBitmapList::PurgeUnused() {
  EraseIf([](const TBitmapItem& item) { return item.Users <= 0; });
}

void TStringBitmapList::Clear() { items_.clear(); }

TStringBitmapList& ImageCache() {
  static TStringBitmapList cache;
  return cache;
}
