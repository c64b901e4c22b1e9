#pragma once
// Our own reader of Windows and OS/2 bitmap files: 1, 2, 4, 8, 16, 24 and 32
// bits per pixel, RLE4 and RLE8, bottom-up and top-down rows, bit-field
// masks, OS/2 1.x and 2.x headers and the Windows headers from version 3 to
// 5. Every length and offset in the file is checked against the data before
// it is used, and the declared size against plat::kMaxPicturePixels before
// any pixel memory is taken.
//
// What a damaged file gives: a header, palette or pixel area that does not
// fit the data, an unknown header size, compression or depth, a plane count
// other than 1, or a compressed top-down picture is refused. A palette
// declared larger than the bit count can index is read only as far as it
// can (the rest is never used). Inside a
// picture that is accepted, RLE codes that run past the picture are cut off
// at its edge and end the data, pixels they never reach keep palette colour
// 0, and an index beyond the palette reads as black.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Bitmap.h"

// False, with the reason in *error when given, for a file refused.
bool ReadBmp(const uint8_t* data, size_t size, plat::Bitmap& out, std::string* error = nullptr);
