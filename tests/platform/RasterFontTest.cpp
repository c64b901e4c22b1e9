// A raster font measures each byte when it is first asked for. The widths
// and metrics must not depend on the order the bytes are asked in: hinting
// programs run per glyph, and a font measured a few bytes at a time has to
// agree with one measured all at once.

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CodePage.h"
#include "platform/raster/FontResolver.h"
#include "platform/raster/RasterFont.h"

namespace {

using plat::raster::FontFile;
using plat::raster::FontResolver;
using plat::raster::FtLibrary;
using plat::raster::RasterFont;

struct FaceCase {
  const char* name;
  int pixels;
  bool bold, italic;
  uint8_t charset;
};

// The face name in letters and digits only, as test names must be.
std::string CaseName(const ::testing::TestParamInfo<FaceCase>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name + std::to_string(info.param.pixels);
}

class RasterFontOrder : public ::testing::TestWithParam<FaceCase> {};

TEST_P(RasterFontOrder, WidthsAndMetricsDoNotDependOnTheOrderBytesAreMeasured) {
  const FaceCase& c = GetParam();
  FontResolver resolver;
  const FontFile& file = resolver.Resolve(c.name, c.bold, c.italic);
  ASSERT_FALSE(file.Path.empty()) << c.name;
  auto library = std::make_shared<FtLibrary>();

  // All at once, as the full metrics ask for them.
  RasterFont whole(library, file, c.pixels, c.charset, c.bold, c.italic);
  ASSERT_TRUE(whole.Usable());
  const plat::FontMetrics all = whole.Metrics();

  // A page's few bytes first, then the rest from the top down.
  RasterFont piecemeal(library, file, c.pixels, c.charset, c.bold, c.italic);
  const plat::FontMetrics lines = piecemeal.LineMetrics();
  EXPECT_EQ(piecemeal.RunWidth("Wim \xE9", 5), whole.RunWidth("Wim \xE9", 5));
  for (int b = 255; b >= 0; --b)
    EXPECT_EQ(piecemeal.Advance(static_cast<uint8_t>(b)), whole.Advance(static_cast<uint8_t>(b)))
        << c.name << " byte " << b;

  const plat::FontMetrics later = piecemeal.Metrics();
  EXPECT_EQ(later.AveCharWidth, all.AveCharWidth);
  EXPECT_EQ(later.MaxCharWidth, all.MaxCharWidth);
  EXPECT_GT(all.MaxCharWidth, 0);
  EXPECT_GE(all.MaxCharWidth, all.AveCharWidth);
  // The line metrics are the same numbers without the two widths.
  for (const plat::FontMetrics* m : {&lines, &all}) {
    EXPECT_EQ(m->Height, later.Height);
    EXPECT_EQ(m->Ascent, later.Ascent);
    EXPECT_EQ(m->Descent, later.Descent);
    EXPECT_EQ(m->InternalLeading, later.InternalLeading);
    EXPECT_EQ(m->ExternalLeading, later.ExternalLeading);
  }
  EXPECT_EQ(lines.AveCharWidth, 0);
  EXPECT_EQ(lines.MaxCharWidth, 0);
}

// Fitting a run on a fresh font meets bytes not yet measured in the middle
// of the blocks it sums at once (many of them, or a single one among bytes
// already known); the answer must be that of trying every length with the
// font's own run widths.
TEST_P(RasterFontOrder, FittingCharsOnAFreshFontIsTheLongestRunThatFits) {
  const FaceCase& c = GetParam();
  FontResolver resolver;
  const FontFile& file = resolver.Resolve(c.name, c.bold, c.italic);
  auto library = std::make_shared<FtLibrary>();
  std::string mixed;
  for (int i = 0; i < 70; ++i) mixed += static_cast<char>(i % 3 == 0 ? 'a' + i % 26 : 32 + i * 7 % 224);
  const std::string oneNew = std::string(40, 'a') + "\xE9" + std::string(29, 'a');
  for (const std::string& text : {mixed, oneNew}) {
    const int n = static_cast<int>(text.size());
    RasterFont measured(library, file, c.pixels, c.charset, c.bold, c.italic);
    const int whole = measured.RunWidth(text.data(), text.size());
    for (int width : {-1, 0, 1, whole / 3, whole / 2 + 1, whole - 1, whole, whole + 100, INT_MAX}) {
      RasterFont fresh(library, file, c.pixels, c.charset, c.bold, c.italic);
      fresh.Advance('a');
      int fitted = -1;
      const int fit = fresh.FittingChars(text.data(), text.size(), width, &fitted);
      int best = 0;
      for (int k = 1; k <= n; ++k)
        if (measured.RunWidth(text.data(), static_cast<size_t>(k)) <= width) best = k;
      EXPECT_EQ(fit, best) << c.name << " width " << width;
      EXPECT_EQ(fitted, measured.RunWidth(text.data(), static_cast<size_t>(best))) << c.name;
    }
  }
}

// A font without synthetic styles makes a byte's image from the outline of
// the load that measured the byte; that image must be the very one a font
// that never measured it draws, at every size, for bytes measured as text,
// bytes that got their width along with another byte of the same glyph, and
// bytes measured only for the full metrics. Synthetic bold and italic make their
// images apart from measuring and must agree the same way. The measured
// fonts of all sizes share one library, so one face of the file, and are
// measured and drawn in turns, as a page uses them; each fresh font has a
// library and face of its own, so a load at another font's size shows. At
// 700 px some outlines reach past the 512 pixels a kept outline holds, and
// those glyphs are loaded again to be drawn.
TEST(RasterFontImages, AByteMeasuredBeforeItIsDrawnDrawsAsAFreshFontDrawsIt) {
  FontResolver resolver;
  const FontFile& regular = resolver.Resolve("Arial", false, false);
  ASSERT_FALSE(regular.Path.empty());
  ASSERT_FALSE(regular.Bold || regular.Italic) << regular.Path;
  auto library = std::make_shared<FtLibrary>();
  enum class Before { RunWidth, Metrics, Both };
  struct Style {
    bool bold, italic;
  };
  // \x01 and \x02 share the missing-glyph box: only \x01 is measured as text.
  const std::string text = "Wim g\xE9,1\x01";
  const std::string drawn = text + "\x02M";
  const int sizes[] = {9, 16, 31, 700};
  for (const Style style :
       {Style{false, false}, Style{true, false}, Style{false, true}, Style{true, true}})
    for (const Before before : {Before::RunWidth, Before::Metrics, Before::Both}) {
      std::vector<std::unique_ptr<RasterFont>> fresh, measured;
      for (const int pixels : sizes) {
        fresh.push_back(std::make_unique<RasterFont>(std::make_shared<FtLibrary>(), regular, pixels,
                                                     plat::Charset::Default, style.bold,
                                                     style.italic));
        measured.push_back(std::make_unique<RasterFont>(
            library, regular, pixels, plat::Charset::Default, style.bold, style.italic));
        ASSERT_TRUE(measured.back()->Usable());
      }
      for (size_t k = 0; k < std::size(sizes); ++k) {
        if (before != Before::Metrics) {
          EXPECT_EQ(measured[k]->RunWidth(text.data(), text.size()),
                    fresh[k]->RunWidth(text.data(), text.size()))
              << sizes[k] << " px";
        }
        if (before != Before::RunWidth) measured[k]->Metrics();
      }
      for (const char c : drawn)
        for (size_t k = 0; k < std::size(sizes); ++k) {
          const auto byte = static_cast<uint8_t>(c);
          const plat::raster::GlyphImage& want = fresh[k]->Glyph(byte);
          const plat::raster::GlyphImage& got = measured[k]->Glyph(byte);
          const std::string where =
              "byte " + std::to_string(byte) + " at " + std::to_string(sizes[k]) + " px, bold " +
              std::to_string(style.bold) + ", italic " + std::to_string(style.italic) + ", way " +
              std::to_string(static_cast<int>(before));
          if (c != ' ') {
            EXPECT_GT(want.Width * want.Height, 0) << where;
          }
          EXPECT_EQ(got.Left, want.Left) << where;
          EXPECT_EQ(got.Top, want.Top) << where;
          EXPECT_EQ(got.Width, want.Width) << where;
          EXPECT_EQ(got.Height, want.Height) << where;
          EXPECT_EQ(got.Coverage, want.Coverage) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, RasterFontOrder,
    ::testing::Values(FaceCase{"Arial", 16, false, false, plat::Charset::Default},
                      FaceCase{"Times New Roman", 13, true, false, plat::Charset::Default},
                      FaceCase{"Courier New", 21, false, true, plat::Charset::Default},
                      FaceCase{"Tahoma", 11, true, true, plat::Charset::Russian},
                      FaceCase{"DejaVu Sans", 9, false, false, plat::Charset::Greek},
                      FaceCase{"no such face", 40, true, false, plat::Charset::Default}),
    CaseName);

}  // namespace
