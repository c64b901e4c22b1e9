// Text on the raster surface: GDI-style metrics and whole-pixel widths of
// the Liberation faces, which face a name resolves to, code pages, and where
// drawn text lands (baseline, cell, underline, clipping).
//
// Font numbers below come from the Liberation Sans tables: 2048 units per
// em; OS/2 usWinAscent 1854, usWinDescent 434; hhea ascender 1854,
// descender -434, line gap 67; post underline position -67, thickness 150;
// OS/2 strike-out position 530, size 102; cap height 1409.

#include <algorithm>
#include <climits>
#include <cctype>
#include <string>

#include "platform/core/CodePage.h"
#include "platform/core/Geometry.h"
#include "platform/raster/RasterGraphics.h"
#include "tests/platform/SurfaceTestSupport.h"

namespace {

using plat::TFont;
using surface_test::SurfaceTest;

// The rounded linear width of a glyph of the given units at a pixel size.
int Linear(int units, int ppem) { return plat::MulDiv(units, ppem, 2048); }

struct Ink {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
  bool any() const { return right >= left; }
};

Ink InkOf(const plat::Bitmap& b, plat::TColor background) {
  Ink ink;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.ColorAt(x, y) != background) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

struct MetricsCase {
  int points;
  int ppem;  // MulDiv(points, 96, 72)
  int ascent, descent, internalLeading, externalLeading;
};

class LiberationSansMetrics : public SurfaceTest,
                              public ::testing::WithParamInterface<MetricsCase> {};

// Ascent = 1854 * ppem / 2048 and Descent = 434 * ppem / 2048, rounded;
// external leading = max(0, 67 - ((1854 + 434) - (1854 + 434))) = 67 units,
// which rounds to a pixel from 16 pixels up.
TEST_P(LiberationSansMetrics, FollowTheWindowsRules) {
  const MetricsCase& c = GetParam();
  auto canvas = Surface(1, 1);
  for (plat::TFontStyles style : {plat::TFontStyles{0}, plat::TFontStyles{plat::fsBold}}) {
    canvas->SetFont(TFont("Arial", c.points, plat::clBlack, style));
    plat::FontMetrics m = canvas->TextMetrics();
    EXPECT_EQ(m.Ascent, c.ascent);
    EXPECT_EQ(m.Descent, c.descent);
    EXPECT_EQ(m.Height, c.ascent + c.descent);
    EXPECT_EQ(m.InternalLeading, c.internalLeading);
    EXPECT_EQ(m.Height - m.InternalLeading, c.ppem);
    EXPECT_EQ(m.ExternalLeading, c.externalLeading);
    EXPECT_EQ(m.Overhang, 0);
    EXPECT_EQ(canvas->TextHeight("A"), m.Height);
  }
}

// Hinting moves an advance by at most a pixel from the rounded linear width
// (H 1479, space 569, i 455, a 1139, m 1706, W 1933 units).
TEST_P(LiberationSansMetrics, WidthsAreWholeHintedPixelsThatAdd) {
  const MetricsCase& c = GetParam();
  auto canvas = Surface(1, 1);
  canvas->SetFont(TFont("Arial", c.points));
  const std::pair<char, int> glyphs[] = {{'H', 1479}, {' ', 569},  {'i', 455},
                                         {'a', 1139}, {'m', 1706}, {'W', 1933}};
  int sum = 0;
  std::string all;
  for (auto [ch, units] : glyphs) {
    int w = canvas->TextRunWidth(&ch, 1);
    EXPECT_NEAR(w, Linear(units, c.ppem), 1) << "'" << ch << "' at " << c.points << " pt";
    sum += w;
    all += ch;
  }
  EXPECT_EQ(canvas->TextWidth(all), sum) << "no kerning: widths add up";
  EXPECT_EQ(canvas->TextRunWidth(all.c_str(), 3), canvas->TextWidth(all.substr(0, 3)));

  // The average width weighs a..z and the space with the classic OS/2
  // weights (sum 1000).
  const int weights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                           56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2};
  long weighted = 166L * canvas->TextWidth(" ");
  for (int i = 0; i < 26; ++i) weighted += weights[i] * canvas->TextWidth(std::string(1, 'a' + i));
  plat::FontMetrics m = canvas->TextMetrics();
  EXPECT_EQ(m.AveCharWidth, (weighted + 500) / 1000);
  int widest = 0;
  for (int b = 0; b < 256; ++b) {
    char ch = static_cast<char>(b);
    widest = std::max(widest, canvas->TextRunWidth(&ch, 1));
  }
  EXPECT_EQ(m.MaxCharWidth, widest);
}

INSTANTIATE_TEST_SUITE_P(Surface, LiberationSansMetrics,
                         ::testing::Values(MetricsCase{8, 11, 10, 2, 1, 0},
                                           MetricsCase{10, 13, 12, 3, 2, 0},
                                           MetricsCase{12, 16, 14, 3, 1, 1},
                                           MetricsCase{18, 24, 22, 5, 3, 1}));

TEST_F(SurfaceTest, CourierNewIsMonospacedOverEveryByte) {
  auto canvas = Surface(1, 1);
  canvas->SetFont(TFont("Courier New", 10));
  int first = canvas->TextWidth("M");
  EXPECT_NEAR(first, Linear(1229, 13), 1);
  for (int b = 0; b < 256; ++b) {
    char ch = static_cast<char>(b);
    EXPECT_EQ(canvas->TextRunWidth(&ch, 1), first) << "byte " << b;
  }
}

TEST_F(SurfaceTest, FontNamesResolveLikeTheWindowsMapper) {
  struct Case {
    const char* name;
    plat::TFontStyles style;
    const char* file;
  };
  const Case cases[] = {
      {"Arial", 0, "LiberationSans-Regular.ttf"},
      {"arial", plat::fsBold, "LiberationSans-Bold.ttf"},
      {"Arial", plat::fsItalic, "LiberationSans-Italic.ttf"},
      {"Arial", plat::fsBold | plat::fsItalic | plat::fsUnderline, "LiberationSans-BoldItalic.ttf"},
      {"Times New Roman", 0, "LiberationSerif-Regular.ttf"},
      {"Times New Roman", plat::fsBold, "LiberationSerif-Bold.ttf"},
      {"Courier New", 0, "LiberationMono-Regular.ttf"},
#ifdef _WIN32
      // Windows' own faces of these names (a test prefix has Wine's).
      {"MS Sans Serif", 0, "sserife.fon"},
      {"Tahoma", 0, "tahoma.ttf"},
      {"Courier", 0, "coure.fon"},
#else
      {"MS Sans Serif", 0, "LiberationSans-Regular.ttf"},
      {"Microsoft Sans Serif", plat::fsBold, "LiberationSans-Bold.ttf"},
      {"Tahoma", 0, "LiberationSans-Regular.ttf"},
      {"TAHOMA", plat::fsItalic, "LiberationSans-Italic.ttf"},
      {"Courier", 0, "LiberationMono-Regular.ttf"},
#endif
      {"Helvetica", 0, "LiberationSans-Regular.ttf"},
      {"Times", plat::fsItalic, "LiberationSerif-Italic.ttf"},
      {"No Such Face Anywhere", 0, "LiberationSans-Regular.ttf"},
      {"sans-serif", 0, "LiberationSans-Regular.ttf"},
      {"", 0, "LiberationSans-Regular.ttf"},
      {"Liberation Serif", plat::fsItalic, "LiberationSerif-Italic.ttf"},
  };
  for (const auto& c : cases) {
    std::string file = plat::raster::ResolvedFontFile(TFont(c.name, 10, plat::clBlack, c.style));
    std::string tail = file.substr(file.find_last_of("/\\") + 1);
    std::string expected = c.file;
#ifdef _WIN32
    // Windows lists some of its font files in capitals.
    for (std::string* name : {&tail, &expected})
      for (char& ch : *name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
#endif
    EXPECT_EQ(tail, expected) << "'" << c.name << "' style " << int(c.style);
  }
}

TEST_F(SurfaceTest, UnknownFacesMeasureAsLiberationSans) {
  auto canvas = Surface(1, 1);
  const std::string text = "The quick brown fox, 0123456789";
  canvas->SetFont(TFont("Arial", 12));
  int arial = canvas->TextWidth(text);
  // Windows has a Tahoma of its own; elsewhere it is drawn as Arial is.
#ifdef _WIN32
  for (const char* name : {"No Such Face Anywhere", "Helvetica"}) {
#else
  for (const char* name : {"Tahoma", "No Such Face Anywhere", "MS Sans Serif"}) {
#endif
    canvas->SetFont(TFont(name, 12));
    EXPECT_EQ(canvas->TextWidth(text), arial) << name;
  }
  canvas->SetFont(TFont("Arial", 12, plat::clBlack, plat::fsBold));
  EXPECT_GT(canvas->TextWidth(text), arial);
  canvas->SetFont(TFont("Times New Roman", 12));
  EXPECT_LT(canvas->TextWidth(text), arial);
}

TEST_F(SurfaceTest, BytesMapThroughTheCodePageOfTheCharacterSet) {
  struct Case {
    uint8_t charset;
    unsigned char byte;
    const char* character;
    int units;
  };
  const Case cases[] = {
      {plat::Charset::Ansi, 0xEC, "i grave", 569},
      {plat::Charset::Default, 0xEC, "i grave", 569},
      {plat::Charset::Russian, 0xEC, "Cyrillic em", 1408},
      {plat::Charset::Ansi, 0xE6, "ae", 1821},
      {plat::Charset::Greek, 0xE6, "zeta", 903},
      {plat::Charset::Ansi, 0xE0, "a grave", 1139},
      {plat::Charset::EastEurope, 0xE0, "r acute", 682},
  };
  auto canvas = Surface(1, 1);
  for (const auto& c : cases) {
    canvas->SetFont(TFont("Arial", 18, plat::clBlack, 0, c.charset));
    char ch = static_cast<char>(c.byte);
    EXPECT_NEAR(canvas->TextRunWidth(&ch, 1), Linear(c.units, 24), 1)
        << c.character << " in character set " << int(c.charset);
  }
}

TEST_F(SurfaceTest, TextSitsOnItsBaseline) {
  for (int points : {8, 12, 18}) {
    for (auto align : {plat::TextAlign::taBaseline, plat::TextAlign::taTop}) {
      auto canvas = Surface(60, 60);
      canvas->SetFont(TFont("Arial", points, plat::clBlack));
      canvas->SetBkMode(plat::BkMode::Transparent);
      canvas->SetTextAlign(align);
      plat::FontMetrics m = canvas->TextMetrics();
      canvas->DrawTextAt(10, 30, "H");
      int baseline = align == plat::TextAlign::taBaseline ? 30 : 30 + m.Ascent;
      Ink ink = InkOf(Pixels(), plat::clWhite);
      ASSERT_TRUE(ink.any());
      EXPECT_EQ(ink.bottom, baseline - 1) << points << " pt";
      EXPECT_GE(ink.top, baseline - m.Ascent);
      // Hinting snaps the cap height to whole pixels, within one of 1409 units.
      EXPECT_NEAR(ink.bottom - ink.top + 1, Linear(1409, plat::PointsToPixels(points)), 1);
      EXPECT_GE(ink.left, 10);
      EXPECT_LT(ink.right, 10 + canvas->TextWidth("H"));
    }
  }
}

TEST_F(SurfaceTest, GlyphsSitAtTheSummedAdvances) {
  const std::string text = "Wavy fills, jiggly tt.";
  plat::Bitmap whole(200, 30), pieces(200, 30);
  auto a = plat::Graphics().CreateCanvas(whole);
  auto b = plat::Graphics().CreateCanvas(pieces);
  for (auto* c : {a.get(), b.get()}) {
    c->SetFont(TFont("Times New Roman", 12, plat::clNavy, plat::fsItalic));
    c->SetBkMode(plat::BkMode::Transparent);
    c->SetTextAlign(plat::TextAlign::taBaseline);
  }
  a->DrawTextAt(3, 20, text);
  int x = 3;
  for (char ch : text) {
    b->DrawTextAt(x, 20, std::string(1, ch));
    x += b->TextWidth(std::string(1, ch));
  }
  EXPECT_EQ(x, 3 + a->TextWidth(text));
  EXPECT_EQ(whole.Pixels(), pieces.Pixels());
}

TEST_F(SurfaceTest, OpaqueModeFillsExactlyTheCell) {
  auto canvas = Surface(60, 40);
  canvas->SetFont(TFont("Arial", 12, plat::clBlack));
  canvas->SetBkMode(plat::BkMode::Opaque);
  canvas->SetBkColor(plat::clRed);
  canvas->SetTextAlign(plat::TextAlign::taTop);
  canvas->DrawTextAt(5, 7, "Hig");
  plat::FontMetrics m = canvas->TextMetrics();
  int width = canvas->TextWidth("Hig");
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      plat::TColor c = Pixels().ColorAt(x, y);
      bool inCell = x >= 5 && x < 5 + width && y >= 7 && y < 7 + m.Height;
      if (inCell) {
        // Red under black ink: green and blue stay 0 wherever it blends.
        EXPECT_TRUE(plat::GreenOf(c) == 0 && plat::BlueOf(c) == 0) << x << "," << y;
      } else {
        EXPECT_EQ(c, plat::clWhite) << x << "," << y;
      }
    }
  EXPECT_EQ(Pixels().ColorAt(5, 7), plat::clRed);
}

TEST_F(SurfaceTest, UnderlineAndStrikeOutSpanTheRun) {
  // At 16 pixels: underline top 67 units below the baseline -> row
  // baseline + 1, 150 units thick -> 1 row; strike-out top 530 units above
  // -> row baseline - 4, 1 row.
  struct Case {
    plat::TFontStyles style;
    int row;
  };
  for (const Case& c : {Case{plat::fsUnderline, 31}, Case{plat::fsStrikeOut, 26}}) {
    auto canvas = Surface(60, 40);
    canvas->SetFont(TFont("Arial", 12, plat::clBlack, c.style));
    canvas->SetBkMode(plat::BkMode::Transparent);
    canvas->SetTextAlign(plat::TextAlign::taBaseline);
    canvas->DrawTextAt(10, 30, "Hi");
    int width = canvas->TextWidth("Hi");
    int blackBelow = 0;
    for (int x = 0; x < 60; ++x) {
      bool inRun = x >= 10 && x < 10 + width;
      EXPECT_EQ(Pixels().ColorAt(x, c.row), inRun ? plat::clBlack : plat::clWhite)
          << "column " << x << " of row " << c.row;
      blackBelow += Pixels().ColorAt(x, c.row + 1) == plat::clBlack;
    }
    EXPECT_LT(blackBelow, width) << "one row thick";
  }
}

TEST_F(SurfaceTest, ExtTextOutClipsToItsRectangleAndTheSurfaceClip) {
  auto canvas = Surface(80, 30);
  canvas->SetFont(TFont("Arial", 12, plat::clBlack));
  canvas->SetBkMode(plat::BkMode::Opaque);
  canvas->SetBkColor(plat::clYellow);
  canvas->SetWindowOrg(-4, 0);
  canvas->SetClipRect({-4, 0, 40, 30});
  const plat::TRect box{0, 5, 60, 12};
  canvas->DrawTextClipped(0, 2, &box, "WWWWWWWWWW");
  Ink ink = InkOf(Pixels(), plat::clWhite);
  ASSERT_TRUE(ink.any());
  EXPECT_EQ(ink.left, 4);
  EXPECT_EQ(ink.right, 43) << "the surface clip ends before logical 40";
  EXPECT_EQ(ink.top, 5);
  EXPECT_EQ(ink.bottom, 11);

  const plat::TRect nothing{10, 10, 5, 20};
  auto fresh = Surface(40, 30);
  fresh->SetFont(TFont("Arial", 12));
  fresh->DrawTextClipped(0, 0, &nothing, "WWW");
  EXPECT_FALSE(InkOf(Pixels(), plat::clWhite).any());
}

TEST_F(SurfaceTest, ChangingOnlyTheColourKeepsTheShape) {
  auto canvas = Surface(40, 20);
  canvas->SetBkMode(plat::BkMode::Transparent);
  canvas->SetFont(TFont("Arial", 12, plat::clBlack));
  int width = canvas->TextWidth("Hi");
  canvas->SetFont(TFont("Arial", 12, plat::clBlue));
  EXPECT_EQ(canvas->Font().Color(), plat::clBlue);
  EXPECT_EQ(canvas->TextWidth("Hi"), width);
  canvas->DrawTextAt(2, 2, "l");
  bool blueInk = false;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) blueInk |= Pixels().ColorAt(x, y) == plat::clBlue;
  EXPECT_TRUE(blueInk);
}

TEST_F(SurfaceTest, OddFontSizesMeasureAsTheNearestUsableSize) {
  // Negative sizes count by magnitude; sizes are kept between 1 pixel (1 pt)
  // and 400 pixels (300 pt).
  struct Case {
    int size, sameAs;
  };
  const Case cases[] = {{-12, 12}, {0, 1}, {100000, 300}, {INT_MIN, 300}};
  auto canvas = Surface(50, 50);
  for (const auto& c : cases) {
    canvas->SetFont(TFont("Arial", c.sameAs));
    plat::FontMetrics expected = canvas->TextMetrics();
    int width = canvas->TextWidth("abc");
    canvas->SetFont(TFont("Arial", c.size));
    EXPECT_EQ(canvas->TextMetrics().Height, expected.Height) << c.size;
    EXPECT_EQ(canvas->TextMetrics().Ascent, expected.Ascent) << c.size;
    EXPECT_EQ(canvas->TextWidth("abc"), width) << c.size;
    canvas->DrawTextAt(0, 0, "abc");
  }
  canvas->SetFont(TFont("Arial", 300));
  EXPECT_EQ(canvas->TextMetrics().Height - canvas->TextMetrics().InternalLeading, 400);
}

}  // namespace
