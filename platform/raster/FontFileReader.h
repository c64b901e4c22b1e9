#pragma once
// A font file as its faces read it: in small reads through a few cached
// blocks rather than mapped. A mapped font counts in the program's resident
// size 64 KiB at a time around every table and outline touched (two thirds
// of a face's file for a page of text); read, it costs the blocks cached
// here and the few tables FreeType copies out for each face (the character
// map, the glyph locations: some kilobytes).
//
// Every face made from the file shares the one reader; each face's FreeType
// stream keeps its own position. Not for use from more than one thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace plat::raster {

class FontFileReader {
 public:
  // The file, or nullptr when it cannot be opened or is empty.
  static std::shared_ptr<FontFileReader> Open(const std::string& path);
  ~FontFileReader();
  FontFileReader(const FontFileReader&) = delete;
  FontFileReader& operator=(const FontFileReader&) = delete;

  size_t Size() const { return size_; }
  // Copies up to count bytes from offset to buffer; returns how many were
  // copied (fewer only at the end of the file or on a read error).
  size_t Read(size_t offset, uint8_t* buffer, size_t count);

 private:
  static constexpr size_t kBlockBytes = 4096;
  static constexpr size_t kBlocks = 4;
  struct Block {
    size_t start = SIZE_MAX;  // offset of its first byte; SIZE_MAX: empty
    size_t length = 0;
    uint64_t lastUse = 0;
    std::array<uint8_t, kBlockBytes> bytes;
  };

  FontFileReader(std::FILE* file, size_t size) : file_(file), size_(size) {}
  // Reads from the file itself; returns the bytes read.
  size_t ReadFile(size_t offset, uint8_t* buffer, size_t count);
  // The cached block holding offset, read in when it is not there.
  const Block* BlockAt(size_t offset);

  std::FILE* file_;
  size_t size_;
  size_t filePos_ = SIZE_MAX;  // where the file stands; SIZE_MAX when unknown
  uint64_t uses_ = 0;
  std::array<Block, kBlocks> blocks_{};
};

}  // namespace plat::raster
