#include "markup/Arena.h"

#include <cstdint>
#include <new>

void* Arena::Take(size_t bytes, size_t align) {
  const size_t skip = (align - reinterpret_cast<uintptr_t>(next_) % align) % align;
  if (next_ && skip + bytes <= left_) {
    unsigned char* room = next_ + skip;
    next_ = room + bytes;
    left_ -= skip + bytes;
    return room;
  }
  // A large request gets a chunk of its own; the open chunk stays open.
  const bool own = bytes > kChunk / 4;
  const size_t size = own ? bytes : kChunk;
  // new[] of unsigned char is aligned for any fundamental type.
  chunks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(size));
  unsigned char* chunk = chunks_.back().get();
  if (own) return chunk;
  next_ = chunk + bytes;
  left_ = size - bytes;
  return chunk;
}

void Arena::Clear() {
  chunks_.clear();
  chunks_.shrink_to_fit();
  next_ = nullptr;
  left_ = 0;
}
