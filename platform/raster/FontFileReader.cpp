#include "platform/raster/FontFileReader.h"

#include <algorithm>
#include <cstring>

namespace plat::raster {

std::shared_ptr<FontFileReader> FontFileReader::Open(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  // The blocks here are the only buffer.
  std::setvbuf(file, nullptr, _IONBF, 0);
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (size <= 0) {
    std::fclose(file);
    return nullptr;
  }
  std::shared_ptr<FontFileReader> reader(new FontFileReader(file, static_cast<size_t>(size)));
  // What opens but cannot be read (a folder) is no font file.
  uint8_t first = 0;
  return reader->Read(0, &first, 1) == 1 ? reader : nullptr;
}

FontFileReader::~FontFileReader() { std::fclose(file_); }

size_t FontFileReader::ReadFile(size_t offset, uint8_t* buffer, size_t count) {
  if (offset >= size_) return 0;
  // Blocks are often read one after the other: a seek only where it moves.
  if (offset != filePos_ && std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
    filePos_ = SIZE_MAX;
    return 0;
  }
  const size_t read = std::fread(buffer, 1, std::min(count, size_ - offset), file_);
  filePos_ = read > 0 && !std::ferror(file_) ? offset + read : SIZE_MAX;
  return read;
}

const FontFileReader::Block* FontFileReader::BlockAt(size_t offset) {
  const size_t start = offset / kBlockBytes * kBlockBytes;
  Block* oldest = &blocks_[0];
  for (Block& block : blocks_) {
    if (block.start == start) {
      block.lastUse = ++uses_;
      return &block;
    }
    if (block.lastUse < oldest->lastUse) oldest = &block;
  }
  oldest->length = ReadFile(start, oldest->bytes.data(), kBlockBytes);
  oldest->start = oldest->length > 0 ? start : SIZE_MAX;
  oldest->lastUse = ++uses_;
  return oldest->length > offset - start ? oldest : nullptr;
}

size_t FontFileReader::Read(size_t offset, uint8_t* buffer, size_t count) {
  if (offset >= size_) return 0;
  count = std::min(count, size_ - offset);
  // A whole table read at once goes straight to the buffer.
  if (count >= kBlockBytes) return ReadFile(offset, buffer, count);
  size_t done = 0;
  while (done < count) {
    const Block* block = BlockAt(offset + done);
    if (!block) break;
    const size_t from = offset + done - block->start;
    const size_t n = std::min(count - done, block->length - from);
    std::memcpy(buffer + done, block->bytes.data() + from, n);
    done += n;
  }
  return done;
}

}  // namespace plat::raster
