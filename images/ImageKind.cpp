/*
 * Tells a picture's kind by comparing its leading bytes with known signatures; the file variant
 * reads a short head and passes it to the byte variant.
 */
#include "images/ImageKind.h"

#include <cstdio>

#include "platform/core/Files.h"

TImageKind ImageKindOf(const uint8_t* data, size_t size) {
  // Zero filling lets input shorter than five bytes be tested without reading past its end.
  uint8_t b[5] = {0, 0, 0, 0, 0};
  for (size_t i = 0; i < 5 && i < size; ++i) b[i] = data[i];
  if (b[0] == 'G' && b[1] == 'I' && b[2] == 'F' && b[3] == '8') return b[4] == '9' ? ikGif89 : ikGif87;
  if (b[0] == 'B' && b[1] == 'M') return ikBmp;
  if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return ikPng;
  if (b[0] == 0xFF && b[1] == 0xD8) return ikJpeg;
  return ikOther;
}

TImageKind ImageKindOfFile(const std::string& name) {
  std::string path = plat::ResolveExistingFile(name);
  if (path.empty()) return ikOther;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return ikOther;
  uint8_t head[11] = {};
  size_t got = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  return ImageKindOf(head, got);
}
