#pragma once
// PNG files of raster surfaces: written as 8-bit RGB (the surface has no
// transparency), read back into a Bitmap for comparisons.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/Bitmap.h"

namespace plat::raster {

class PictureDeflate;

// Writes one PNG file a band of rows at a time, so a caller can paint a
// picture in bands and never hold it whole. 8-bit RGB, not interlaced: the
// bytes R, G, B of each 0xAARRGGBB pixel, the alpha byte dropped. Every
// failure comes back as "cannot write PATH: why" and removes the file.
class PngRowWriter {
 public:
  PngRowWriter();
  // An unfinished file is removed: no half-written picture is left behind.
  ~PngRowWriter();
  PngRowWriter(const PngRowWriter&) = delete;
  PngRowWriter& operator=(const PngRowWriter&) = delete;

  // Creates the file for a width x height picture (an unfinished one this
  // writer had open is given up first).
  bool Open(const std::string& path, int width, int height, std::string* error);
  // Appends `count` rows of `band` starting at its row `first`; the band is
  // as wide as the picture.
  bool AddRows(const Bitmap& band, int first, int count, std::string* error);
  // Ends the file; fails if fewer than `height` rows came.
  bool Finish(std::string* error);

 private:
  bool Fail(std::string* error, const std::string& why);
  bool WriteChunk(const char* type, const uint8_t* data, size_t size);
  bool WriteCompressed(size_t atLeast);
  void RemoveUnfinished();

  std::FILE* file_ = nullptr;
  std::string path_;
  bool removable_ = false;
  int width_ = 0;
  int height_ = 0;
  int rows_ = 0;
  std::unique_ptr<PictureDeflate> deflate_;
};

// The whole picture through a PngRowWriter. False with a message in *error
// (when given) if the picture is empty or the file cannot be written.
bool WritePng(const Bitmap& bitmap, const std::string& path, std::string* error);

// Any PNG, flattened to opaque pixels (transparent parts over black).
// False with a message, *out left empty, when the file is missing or no PNG.
bool ReadPng(const std::string& path, Bitmap* out, std::string* error);

}  // namespace plat::raster
