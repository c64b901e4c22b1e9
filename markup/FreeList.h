#pragma once
// TFreeList: a list that owns its items. Destroying or clearing it frees
// every item; Extract hands one back without freeing it. The first item's
// address lives inside the list: a table page has tens of thousands of
// cells that hold one block each, and each would otherwise take a heap
// block for its one address.

#include <algorithm>
#include <cstddef>
#include <memory>

#include "markup/InlineVector.h"

template <typename T>
class TFreeList {
 public:
  TFreeList() = default;
  TFreeList(const TFreeList&) = delete;
  TFreeList& operator=(const TFreeList&) = delete;
  TFreeList(TFreeList&&) noexcept = default;
  TFreeList& operator=(TFreeList&& other) noexcept {
    if (this != &other) {
      FreeAll();
      items_ = std::move(other.items_);
    }
    return *this;
  }
  virtual ~TFreeList() { FreeAll(); }

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  T* operator[](int i) const { return items_[static_cast<size_t>(i)]; }
  T* Last() const { return items_.empty() ? nullptr : items_.back(); }

  T* Add(std::unique_ptr<T> item) {
    items_.push_back(item.get());
    return item.release();
  }
  void Insert(int index, std::unique_ptr<T> item) {
    items_.push_back(item.get());
    item.release();
    std::rotate(items_.begin() + index, items_.end() - 1, items_.end());
  }
  void Delete(int index) { Extract(index).reset(); }
  std::unique_ptr<T> Extract(int index) {
    std::unique_ptr<T> item(items_[static_cast<size_t>(index)]);
    std::copy(items_.begin() + index + 1, items_.end(), items_.begin() + index);
    items_.pop_back();
    return item;
  }
  int IndexOf(const T* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i] == item) return static_cast<int>(i);
    return -1;
  }
  void ClearAndFree() {
    FreeAll();
    items_.clear();
  }
  // Gives back the room the list grew into, once no more items are coming.
  void Trim() { items_.shrink_to_fit(); }

  // Iteration yields the items as plain pointers.
  using const_iterator = T* const*;
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

 private:
  // Last first: a pool that hands out the last freed first then gives the
  // items of the next list in the order these had.
  void FreeAll() {
    for (size_t i = items_.size(); i-- > 0;) delete items_[i];
  }

  // The room after the count may hold a member of the class built on
  // the list (a cell's flag).
  [[no_unique_address]] InlineVector<T*> items_;
};
