#pragma once
// A file's bytes mapped read-only into memory. Every reader of the one
// mapping shares its pages: a font opened at six sizes is one mapping, not
// six, each of whose pages would count again in the resident size.
// Built from platform/posix and platform/win32.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

class MappedFile {
 public:
  // The file's bytes, or nullptr when it cannot be opened or mapped (an
  // empty file included).
  static std::shared_ptr<const MappedFile> Open(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }

  // Takes the pages wholly inside bytes [from, to) out of this process's
  // memory. The bytes stay readable: touching them again reads them back
  // from the file. Nothing happens where the system cannot do it.
  void DropPages(size_t from, size_t to) const;

 private:
  MappedFile(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  const uint8_t* data_;
  size_t size_;
};

}  // namespace plat
