#pragma once
// Transparent colours declared by GIF and PNG files, and the monochrome
// masks built from a colour (white where the picture is transparent).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Bitmap.h"
#include "platform/core/Color.h"

// A GIF89a whose global colour table is followed at once by a graphic
// control extension with its transparency flag set: the colour of the
// transparent index in the global table. Only the first 790 bytes are
// looked at (a quick test before the picture is decoded).
bool GifTransparentColorOf(const uint8_t* data, size_t size, plat::TColor& color);
bool GifTransparentColor(const std::string& name, plat::TColor& color);

// A truecolour or indexed PNG with a tRNS chunk before its pixel data: for
// an indexed picture the palette entry of the last index the chunk covers,
// for a truecolour one the transparent sample the chunk holds. Chunks are
// never read past the data or past the room the format allows (13 bytes of
// IHDR, 256 palette entries); a tRNS chunk longer than the palette gives no
// transparency.
bool PngTransparentColorOf(const uint8_t* data, size_t size, plat::TColor& color);
bool PngTransparentColor(const std::string& name, plat::TColor& color);

// White wherever the bitmap has exactly the colour (its lower-left pixel's
// colour unless useGiven); none for an empty bitmap.
std::unique_ptr<plat::MaskBitmap> MakeMask(const plat::Bitmap& bitmap, bool useGiven,
                                           plat::TColor color);
