#include "platform/raster/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/raster/PngErrors.h"

namespace plat::raster {
namespace {

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}


// Writes the bitmap row by row through `row` (room for one RGB row). No
// filter and a fast zlib level instead of libpng's per-row filter search:
// window pictures (flat colours, text) are written in a fraction of the
// time, and their files come out about as small.
bool WriteRows(const Bitmap& bitmap, std::FILE* file, png_bytep row, PngMessage* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, out, PngFail, PngQuiet);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()),
               static_cast<png_uint_32>(bitmap.Height()), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 3);
  // An 8 KiB window still reaches the row above (a 1024-pixel row is 3 KiB),
  // where most repeats of a window picture are; zlib's tables then take
  // 64 KiB instead of 256 KiB, all of which a fresh process faults in.
  png_set_compression_window_bits(png, 13);
  png_set_compression_mem_level(png, 6);
  png_write_info(png, info);
  for (int y = 0; y < bitmap.Height(); ++y) {
    const uint32_t* pixel = bitmap.Row(y);
    png_bytep at = row;
    for (int x = 0; x < bitmap.Width(); ++x, at += 3) {
      at[0] = static_cast<png_byte>(pixel[x] >> 16);
      at[1] = static_cast<png_byte>(pixel[x] >> 8);
      at[2] = static_cast<png_byte>(pixel[x]);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const Bitmap& bitmap, const std::string& path, std::string* error) {
  if (bitmap.Empty()) return Fail(error, "cannot write an empty picture to " + path);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return Fail(error, "cannot write " + path + ": " + std::strerror(errno));
  PngMessage out{};
  std::vector<png_byte> row(static_cast<size_t>(bitmap.Width()) * 3);
  bool written = WriteRows(bitmap, file, row.data(), &out);
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  const std::string why = written ? std::strerror(errno) : out.text;
  std::remove(path.c_str());  // no half-written picture is left behind
  return Fail(error, "cannot write " + path + ": " + why);
}

bool ReadPng(const std::string& path, Bitmap* out, std::string* error) {
  if (out) out->SetSize(0, 0);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    return Fail(error, "cannot read " + path + ": " + image.message);
  png_color black{0, 0, 0};
  image.format = PNG_FORMAT_BGR;
  std::vector<png_byte> bgr(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, &black, bgr.data(), 0, nullptr)) {
    std::string message = image.message;
    png_image_free(&image);
    return Fail(error, "cannot read " + path + ": " + message);
  }
  if (out) {
    out->SetSize(static_cast<int>(image.width), static_cast<int>(image.height));
    size_t at = 0;
    for (uint32_t& p : out->Pixels()) {
      p = 0xFF000000u | (uint32_t{bgr[at + 2]} << 16) | (uint32_t{bgr[at + 1]} << 8) | bgr[at];
      at += 3;
    }
  }
  return true;
}

}  // namespace plat::raster
