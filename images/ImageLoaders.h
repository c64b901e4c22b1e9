#pragma once
// From an image name or a host's bytes to a bitmap the screen can draw,
// with its transparency kind and mask. Loaders never throw: a picture that
// cannot be had (missing or unreadable file, unknown or damaged data, no
// decoder registered for its format) gives none, and the image then shows
// the broken picture.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "images/ImageKind.h"
#include "platform/core/Bitmap.h"

// Whole picture files read from disc since the program started. The cache
// tests and benchmarks use it to show that a cached picture is not read
// again.
uint64_t PictureFileReads();

// The bytes of a picture file (counted above); false when it cannot be
// read.
bool ReadPictureFile(const std::string& name, std::string& bytes);

// The extension of a name, lower-cased, its first 10 characters (".gif").
std::string PictureExtension(const std::string& name);

// The picture in the bytes, told by its first bytes (BMP, GIF's first
// frame, PNG, JPEG); convert makes it ready for the screen.
std::unique_ptr<plat::Bitmap> LoadPictureBytes(const uint8_t* data, size_t size, bool convert);
std::unique_ptr<plat::Bitmap> LoadPictureFile(const std::string& name, bool convert);

// The still-picture loader of the document. kind comes in as trLowerLeft
// when the image asked for TRANSP and trOpaque otherwise; a ".gif" name
// whose file declares a transparent colour makes it trGif, a ".png" one
// trPng. With a kind other than opaque the mask is made from that colour;
// when no mask can be made the result is none.
std::unique_ptr<plat::Bitmap> LoadImageBytes(const uint8_t* data, size_t size,
                                             const std::string& extension, TTransparency& kind,
                                             std::unique_ptr<plat::MaskBitmap>& mask);
std::unique_ptr<plat::Bitmap> LoadImageFile(const std::string& name, TTransparency& kind,
                                            std::unique_ptr<plat::MaskBitmap>& mask);

// The still-picture loader for bytes a host hands over. Only BMP and JPEG
// are taken, and nothing of 19 bytes or fewer; a JPEG is always opaque, a
// BMP may use the lower-left colour (kind trLowerLeft).
std::unique_ptr<plat::Bitmap> LoadImageStream(const std::string& data, TTransparency& kind,
                                              std::unique_ptr<plat::MaskBitmap>& mask);
