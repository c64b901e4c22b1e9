#pragma once
// What a picture is, told by its first bytes and never by its name.

#include <cstddef>
#include <cstdint>
#include <string>

enum TImageKind : uint8_t {
  ikOther = 0,
  ikBmp = 1,
  ikGif87 = 2,
  ikGif89 = 3,
  ikPng = 4,
  ikJpeg = 5,
};

inline bool IsGifKind(TImageKind kind) { return kind == ikGif87 || kind == ikGif89; }

// Bytes beyond size count as zero.
TImageKind ImageKindOf(const uint8_t* data, size_t size);
// From the first 11 bytes of the file; ikOther when it cannot be read.
TImageKind ImageKindOfFile(const std::string& name);

// Transparency kind travelling with every picture.
enum TTransparency : uint8_t {
  trOpaque = 0,
  trLowerLeft = 1,  // transparent where the lower-left pixel's colour is
  trGif = 2,        // the GIF's own transparent colour
  trPng = 3,        // the PNG's transparent colour (tRNS)
};
