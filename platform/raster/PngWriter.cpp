#include "platform/raster/PngWriter.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace plat::raster {
namespace {

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

}  // namespace

bool WritePng(const Bitmap& bitmap, const std::string& path, std::string* error) {
  if (bitmap.Empty()) return Fail(error, "cannot write an empty picture to " + path);
  std::vector<png_byte> rgb(static_cast<size_t>(bitmap.Width()) * bitmap.Height() * 3);
  size_t at = 0;
  for (uint32_t p : bitmap.Pixels()) {
    rgb[at++] = static_cast<png_byte>(p >> 16);
    rgb[at++] = static_cast<png_byte>(p >> 8);
    rgb[at++] = static_cast<png_byte>(p);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.Width());
  image.height = static_cast<png_uint_32>(bitmap.Height());
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    std::string message = image.message;
    png_image_free(&image);
    return Fail(error, "cannot write " + path + ": " + message);
  }
  return true;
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
