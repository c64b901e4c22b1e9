// Bitmap copies on the raster surface: the five raster operations on colour
// and monochrome sources, copies within the surface, stretching and masked
// drawing.

#include <climits>
#include <random>

#include "tests/platform/SurfaceTestSupport.h"

namespace {

using plat::Bitmap;
using plat::MaskBitmap;
using plat::RasterOp;
using plat::TColor;
using surface_test::SurfaceTest;

uint32_t Px(TColor c) { return plat::ColorToPixel(c); }

// Each channel holds a different pair of bit patterns, so every bit
// combination of dest and source occurs somewhere.
constexpr TColor kDest = plat::Rgb(0xCC, 0x0F, 0xF0);
constexpr TColor kSource = plat::Rgb(0xAA, 0x55, 0x33);

struct OpCase {
  RasterOp op;
  TColor expected;
};

class RasterOpTruthTable : public SurfaceTest, public ::testing::WithParamInterface<OpCase> {};

TEST_P(RasterOpTruthTable, CombinesColourBits) {
  auto canvas = Surface(1, 1);
  canvas->SetPixel(0, 0, kDest);
  Bitmap source(1, 1, Px(kSource));
  canvas->BitBlt(0, 0, 1, 1, source, 0, 0, GetParam().op);
  EXPECT_EQ(canvas->GetPixel(0, 0), GetParam().expected);
  EXPECT_EQ(Pixels().Pixel(0, 0) >> 24, 0xFFu) << "results stay opaque";
}

INSTANTIATE_TEST_SUITE_P(Surface, RasterOpTruthTable,
                         ::testing::Values(OpCase{RasterOp::SrcCopy, plat::Rgb(0xAA, 0x55, 0x33)},
                                           OpCase{RasterOp::SrcAnd, plat::Rgb(0x88, 0x05, 0x30)},
                                           OpCase{RasterOp::SrcPaint, plat::Rgb(0xEE, 0x5F, 0xF3)},
                                           OpCase{RasterOp::SrcInvert, plat::Rgb(0x66, 0x5A, 0xC3)},
                                           OpCase{RasterOp::NotSrcCopy,
                                                  plat::Rgb(0x55, 0xAA, 0xCC)}));

struct MaskOpCase {
  RasterOp op;
  TColor onWhiteBit;  // result over kDest where the mask bit is 1
  TColor onBlackBit;  // where it is 0
};

class MaskOpTruthTable : public SurfaceTest, public ::testing::WithParamInterface<MaskOpCase> {};

TEST_P(MaskOpTruthTable, MaskBitsReadAsWhiteAndBlack) {
  auto canvas = Surface(2, 1);
  canvas->SetPixel(0, 0, kDest);
  canvas->SetPixel(1, 0, kDest);
  MaskBitmap mask(2, 1);
  mask.Set(0, 0, true);
  canvas->BitBlt(0, 0, 2, 1, mask, 0, 0, GetParam().op);
  EXPECT_EQ(canvas->GetPixel(0, 0), GetParam().onWhiteBit);
  EXPECT_EQ(canvas->GetPixel(1, 0), GetParam().onBlackBit);
}

INSTANTIATE_TEST_SUITE_P(
    Surface, MaskOpTruthTable,
    ::testing::Values(MaskOpCase{RasterOp::SrcCopy, plat::clWhite, plat::clBlack},
                      MaskOpCase{RasterOp::SrcAnd, kDest, plat::clBlack},
                      MaskOpCase{RasterOp::SrcPaint, plat::clWhite, kDest},
                      MaskOpCase{RasterOp::SrcInvert, plat::Rgb(0x33, 0xF0, 0x0F), kDest},
                      MaskOpCase{RasterOp::NotSrcCopy, plat::clBlack, plat::clWhite}));

TEST_F(SurfaceTest, BitBltReadsWhiteOutsideTheSourceAndHonoursClipAndOrigin) {
  auto canvas = Surface(5, 2);
  Bitmap source(2, 1, Px(plat::clBlack));
  source.SetPixel(1, 0, Px(plat::clRed));
  canvas->SetWindowOrg(-1, 0);
  canvas->SetBrushColor(plat::clYellow);
  canvas->FillRect({-1, 0, 4, 2});
  // Logical 0..3 is device 1..4 and the clip ends before device 4. Source
  // column 1 is red, columns 2 and 3 lie outside the bitmap.
  canvas->SetClipRect({-1, 0, 3, 1});
  canvas->BitBlt(0, 0, 4, 1, source, 1, 0, RasterOp::SrcCopy);
  EXPECT_EQ(canvas->GetPixel(-1, 0), plat::clYellow) << "left of the destination";
  EXPECT_EQ(canvas->GetPixel(0, 0), plat::clRed);
  EXPECT_EQ(canvas->GetPixel(1, 0), plat::clWhite) << "outside the source reads white";
  EXPECT_EQ(canvas->GetPixel(2, 0), plat::clWhite);
  EXPECT_EQ(canvas->GetPixel(3, 0), plat::clYellow) << "outside the clip";
  EXPECT_EQ(canvas->GetPixel(0, 1), plat::clYellow) << "below the clip";

  canvas->ClearClip();
  canvas->BitBlt(0, 0, -3, 1, source, 0, 0, RasterOp::SrcCopy);
  canvas->BitBlt(0, 0, INT_MAX, INT_MAX, source, INT_MIN, INT_MIN, RasterOp::SrcAnd);
  EXPECT_EQ(canvas->GetPixel(0, 0), plat::clRed) << "AND with white outside the source";

  // A copy from far outside the source, over the whole surface.
  canvas->BitBlt(INT_MIN, INT_MIN, INT_MAX, INT_MAX, source, INT_MAX, INT_MAX, RasterOp::SrcCopy);
  canvas->BitBlt(-1, 0, INT_MAX, INT_MAX, source, INT_MIN, INT_MIN, RasterOp::SrcCopy);
  for (int y = 0; y < 2; ++y)
    for (int x = -1; x < 4; ++x) EXPECT_EQ(canvas->GetPixel(x, y), plat::clWhite) << x << "," << y;
  // Alpha bits in the source are not copied: the surface stays opaque.
  Bitmap faint(1, 1, 0x00123456u);
  canvas->BitBlt(0, 1, 1, 1, faint, 0, 0, RasterOp::SrcCopy);
  EXPECT_EQ(Pixels().Pixel(1, 1), 0xFF123456u);
}

TEST_F(SurfaceTest, CopySelfReadsBeforeWriting) {
  struct Case {
    int dx, dy, sx, sy;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {1, 0, 0, 0, {"aabcd", "ffghi"}},   // right by one, overlapping
      {0, 0, 1, 0, {"bcde.", "ghij."}},   // left by one; beyond the edge reads white
      {0, 1, 0, 0, {"abcde", "abcde"}},   // down
      {2, 0, -1, 1, {"ab.fg", "fg..."}},  // partly from outside
  };
  const TColor colours[] = {plat::Rgb(1, 0, 0),  plat::Rgb(2, 0, 0), plat::Rgb(3, 0, 0),
                            plat::Rgb(4, 0, 0),  plat::Rgb(5, 0, 0), plat::Rgb(6, 0, 0),
                            plat::Rgb(7, 0, 0),  plat::Rgb(8, 0, 0), plat::Rgb(9, 0, 0),
                            plat::Rgb(10, 0, 0), plat::Rgb(11, 0, 0)};
  surface_test::Legend legend = {{plat::clWhite, '.'}};
  for (int i = 0; i < 11; ++i) legend.push_back({colours[i], static_cast<char>('a' + i)});
  for (const auto& c : cases) {
    auto canvas = Surface(5, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 5; ++x) canvas->SetPixel(x, y, colours[y * 5 + x]);
    canvas->CopySelf(c.dx, c.dy, 5, 2, c.sx, c.sy);
    EXPECT_EQ(surface_test::Picture(Pixels(), legend), c.expected)
        << "to " << c.dx << "," << c.dy << " from " << c.sx << "," << c.sy;
  }
}

TEST_F(SurfaceTest, StretchBltTakesTheNearestSourcePixel) {
  // Source row: a b c (three pixels).
  Bitmap source(3, 1);
  const TColor a = plat::clRed, b = plat::clLime, c = plat::clBlue;
  source.SetPixel(0, 0, Px(a));
  source.SetPixel(1, 0, Px(b));
  source.SetPixel(2, 0, Px(c));
  const surface_test::Legend legend = {
      {plat::clWhite, '.'}, {a, 'a'}, {b, 'b'}, {c, 'c'}, {plat::clBlack, '#'}};
  struct Case {
    const char* name;
    plat::TRect dest, src;
    std::string expected;
  };
  // Destination pixel i takes source pixel floor((i + 1/2) * sw / dw).
  const Case cases[] = {
      {"double", {0, 0, 6, 1}, {0, 0, 3, 1}, "aabbcc"},
      {"to two", {0, 0, 2, 1}, {0, 0, 3, 1}, "ac...."},
      {"to five", {0, 0, 5, 1}, {0, 0, 3, 1}, "aabcc."},
      {"part", {1, 0, 5, 1}, {1, 0, 3, 1}, ".bbcc."},
      {"mirrored destination", {6, 0, 0, 1}, {0, 0, 3, 1}, "ccbbaa"},
      {"mirrored source", {0, 0, 3, 1}, {3, 0, 0, 1}, "cba..."},
      {"past the source", {0, 0, 4, 1}, {1, 0, 5, 1}, "bc...."},
      {"empty source", {0, 0, 6, 1}, {1, 0, 1, 1}, "......"},
  };
  for (const auto& k : cases) {
    auto canvas = Surface(6, 1);
    canvas->StretchBlt(k.dest, source, k.src, RasterOp::SrcCopy);
    EXPECT_EQ(surface_test::Picture(Pixels(), legend)[0], k.expected) << k.name;
  }

  // Masks stretch the same way and combine like colour sources.
  MaskBitmap mask(2, 1);
  mask.Set(1, 0, true);
  auto canvas = Surface(6, 1);
  canvas->SetBrushColor(a);
  canvas->FillRect({0, 0, 6, 1});
  canvas->StretchBlt({0, 0, 4, 1}, mask, {0, 0, 2, 1}, RasterOp::SrcAnd);
  EXPECT_EQ(surface_test::Picture(Pixels(), legend)[0], "##aaaa");
}

TEST_F(SurfaceTest, DrawMaskedShowsTheImageWhereTheMaskIsBlack) {
  Bitmap image(3, 1);
  image.SetPixel(0, 0, Px(plat::clRed));
  image.SetPixel(1, 0, Px(plat::clLime));
  image.SetPixel(2, 0, Px(plat::clBlue));
  MaskBitmap mask(2, 1);  // black, white; the third column lies outside
  mask.Set(1, 0, true);
  const surface_test::Legend legend = {
      {plat::clYellow, '.'}, {plat::clRed, 'r'}, {plat::clLime, 'g'}, {plat::clBlue, 'b'}};
  auto canvas = Surface(7, 1);
  canvas->SetBrushColor(plat::clYellow);
  canvas->FillRect({0, 0, 7, 1});
  canvas->DrawMasked({0, 0, 6, 1}, image, mask, {0, 0, 3, 1});
  EXPECT_EQ(surface_test::Picture(Pixels(), legend)[0], "rr.....");
}

TEST_F(SurfaceTest, DrawMaskedEqualsTheThreeOperationIdiom) {
  std::mt19937 random(7);
  Bitmap image(9, 7), ground(12, 10);
  // One column short: the image's last column is transparent. One row
  // longer: where it is black below the image, white is drawn.
  MaskBitmap mask(8, 8);
  for (auto& p : image.Pixels()) p = 0xFF000000u | (random() & 0xFFFFFF);
  for (auto& p : ground.Pixels()) p = 0xFF000000u | (random() & 0xFFFFFF);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) mask.Set(x, y, random() & 1);

  struct Case {
    plat::TRect dest, src;
    plat::TPoint origin;
  };
  // Stretched and flipped, then at the picture's own size: inside, cut by
  // each edge of the surface, from a part of the picture, from a part that
  // reaches past the picture and its mask, and with the origin moved.
  const Case cases[] = {{{0, 0, 12, 10}, {2, 1, 7, 6}, {}},
                        {{11, 9, -2, -1}, {0, 0, 9, 7}, {}},
                        {{1, 1, 10, 8}, {0, 0, 9, 7}, {}},
                        {{-3, -2, 6, 5}, {0, 0, 9, 7}, {}},
                        {{5, 4, 14, 11}, {0, 0, 9, 7}, {}},
                        {{2, 2, 6, 5}, {5, 3, 9, 6}, {}},
                        {{0, 0, 6, 5}, {-2, -1, 4, 4}, {}},
                        {{3, 3, 12, 10}, {0, 0, 9, 7}, {2, -1}},
                        {{1, 1, 10, 9}, {0, 0, 9, 8}, {}}};
  for (const auto& k : cases) {
    Bitmap masked = ground, idiom = ground;
    auto a = plat::Graphics().CreateCanvas(masked);
    auto b = plat::Graphics().CreateCanvas(idiom);
    a->SetWindowOrg(k.origin.X, k.origin.Y);
    b->SetWindowOrg(k.origin.X, k.origin.Y);
    a->DrawMasked(k.dest, image, mask, k.src);
    b->StretchBlt(k.dest, image, k.src, RasterOp::SrcInvert);
    b->StretchBlt(k.dest, mask, k.src, RasterOp::SrcAnd);
    b->StretchBlt(k.dest, image, k.src, RasterOp::SrcInvert);
    EXPECT_EQ(masked.Pixels(), idiom.Pixels()) << "dest " << k.dest.Left << "," << k.dest.Top << ","
                                               << k.dest.Right << "," << k.dest.Bottom;
    EXPECT_NE(masked.Pixels(), ground.Pixels());
  }
}

}  // namespace
