#pragma once
// How our libpng readers and writers take its errors: the message is kept
// in a PngMessage given to libpng as its error pointer, and the call jumps
// back to the setjmp of the function that made the png struct, whose locals
// must therefore be plain data and pointers. Warnings are dropped.

#include <png.h>

#include <cstdio>

namespace plat::raster {

struct PngMessage {
  char text[160];
};

inline void PngFail(png_structp png, png_const_charp message) {
  auto* kept = static_cast<PngMessage*>(png_get_error_ptr(png));
  std::snprintf(kept->text, sizeof kept->text, "%s", message);
  png_longjmp(png, 1);
}

inline void PngQuiet(png_structp, png_const_charp) {}

}  // namespace plat::raster
