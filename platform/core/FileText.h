#pragma once
// A file's bytes for one reading, such as a page being built. A large file
// is mapped instead of copied into the heap, and a reader that has gone
// past a stretch of it gives that stretch's pages back (Release): a page of
// megabytes then holds little of its text in memory at any time, where a
// copy would sit in the heap under everything built from it.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/MappedFile.h"

namespace plat {

class FileText {
 public:
  FileText() = default;
  // Bytes held in memory.
  explicit FileText(std::string bytes) : bytes_(std::move(bytes)) {}
  // A mapped file's bytes (not null).
  explicit FileText(std::shared_ptr<const MappedFile> mapped) : mapped_(std::move(mapped)) {}

  std::string_view View() const {
    if (!mapped_) return bytes_;
    return {reinterpret_cast<const char*>(mapped_->Data()), mapped_->Size()};
  }
  bool Mapped() const { return mapped_ != nullptr; }

  // The reader is done with the first upTo bytes: a mapped file's pages
  // that lie wholly before it leave memory. Reading them again still gives
  // the same bytes (they are read from the file again). Bytes held in
  // memory are kept.
  void Release(size_t upTo) const {
    if (mapped_) mapped_->DropPages(0, upTo);
  }

 private:
  std::string bytes_;
  std::shared_ptr<const MappedFile> mapped_;
};

// Files from this size on are mapped by ReadFileText (where the system can).
constexpr size_t kMappedTextFrom = 64 * 1024;

// The whole content of a file, as ReadFileBytes reads it and with the same
// errors; a file of kMappedTextFrom bytes or more is mapped.
FileText ReadFileText(const std::string& name);

}  // namespace plat
