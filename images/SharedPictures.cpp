#include "images/SharedPictures.h"

namespace {

constexpr int kSide = 16;

// Rows of the drawings; one character a pixel.
//   globe: '.' grey frame colour, 'o' ocean, 'g' land, ' ' light background
constexpr const char* kGlobe[kSide] = {
    "                ", "     ......     ", "   ..oooggo..   ", "  .oooogggooo.  ",
    "  .oggoogggoo.  ", " .ogggooggoooo. ", " .oggggoooooog. ", " .ooggoooooggg. ",
    " .oooggooooggg. ", " .ooooggoooogo. ", " .oooogggooooo. ", "  .ooooggooooo. ",
    "  .oooooggooo.  ", "   ..oooooo..   ", "     ......     ", "                ",
};
//   broken: 'y' yellow, 'k' black, ' ' outside the rounded square
constexpr const char* kBroken[kSide] = {
    "  kkkkkkkkkkkk  ", " kyyyyyyyyyyyyk ", "kyyyyyykkyyyyyyk", "kyyyyykkkkyyyyyk",
    "kyyyyykkkkyyyyyk", "kyyyyykkkkyyyyyk", "kyyyyykkkkyyyyyk", "kyyyyyykkyyyyyyk",
    "kyyyyyykkyyyyyyk", "kyyyyyykkyyyyyyk", "kyyyyyyyyyyyyyyk", "kyyyyyykkyyyyyyk",
    "kyyyyykkkkyyyyyk", "kyyyyyykkyyyyyyk", " kyyyyyyyyyyyyk ", "  kkkkkkkkkkkk  ",
};

plat::Bitmap Draw(const char* const* rows, uint32_t (*colour)(char)) {
  plat::Bitmap b(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) b.SetPixel(x, y, colour(rows[y][x]));
  return b;
}

uint32_t GlobeColour(char c) {
  switch (c) {
    case '.': return 0xFF606060;
    case 'o': return 0xFF2060D0;
    case 'g': return 0xFF30A040;
    default: return 0xFFE0E0E0;
  }
}

uint32_t BrokenColour(char c) {
  switch (c) {
    case 'y': return 0xFFFFE000;
    case 'k': return 0xFF000000;
    // Outside the square: hidden by the mask, white where drawn without it.
    default: return 0xFFFFFFFF;
  }
}

}  // namespace

const plat::Bitmap& PendingPicture() {
  static const plat::Bitmap picture = Draw(kGlobe, GlobeColour);
  return picture;
}

const plat::Bitmap& BrokenPicture() {
  static const plat::Bitmap picture = Draw(kBroken, BrokenColour);
  return picture;
}

const plat::MaskBitmap& BrokenMask() {
  static const plat::MaskBitmap mask = [] {
    plat::MaskBitmap m(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) m.Set(x, y, kBroken[y][x] == ' ');
    return m;
  }();
  return mask;
}
