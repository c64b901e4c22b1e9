#pragma once
// PNG files of raster surfaces: written as 8-bit RGB (the surface has no
// transparency), read back into a Bitmap for comparisons.

#include <string>

#include "platform/core/Bitmap.h"

namespace plat::raster {

// False with a message in *error (when given) if the picture is empty or
// the file cannot be written.
bool WritePng(const Bitmap& bitmap, const std::string& path, std::string* error);

// Any PNG, flattened to opaque pixels (transparent parts over black).
// False with a message, *out left empty, when the file is missing or no PNG.
bool ReadPng(const std::string& path, Bitmap* out, std::string* error);

}  // namespace plat::raster
