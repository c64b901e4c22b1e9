// The shared text and drawing routines: trimming, run widths, word-wrapped
// text and bevel frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "document/SharedRoutines.h"
#include "platform/core/Region.h"
#include "tests/support/TestGraphics.h"

namespace {

using plat::TRect;

// A surface whose every character is 10 pixels wide and whose font is 20
// pixels high, recording the text it is asked to draw.
class RecordingCanvas : public plat::Canvas {
 public:
  // One record per draw call. The mode flags are copied at the moment of drawing, so a routine
  // that restores the surface afterwards can still be checked for the state it drew with.
  struct Text {
    int x, y;
    TRect clip;
    std::string text;
    bool transparent, top;
  };
  std::vector<Text> drawn;

  int Width() const override { return 1000; }
  int Height() const override { return 1000; }
  int ColorDepth() const override { return 32; }
  void SetFont(const plat::TFont& f) override { font_ = f; }
  const plat::TFont& Font() const override { return font_; }
  plat::FontMetrics TextMetrics() override { return {20, 16, 4, 0, 0, 10, 10, 0}; }
  // Ignores the characters, so text may even be null here: a null pointer with a count of 5 would
  // measure 50.
  int TextRunWidth(const char*, int n) override { return n > 0 ? 10 * n : 0; }
  plat::TSize TextExtent(std::string_view t) override {
    return {10 * static_cast<int>(t.size()), 20};
  }
  void SetTextAlign(plat::TextAlign a) override { align_ = a; }
  plat::TextAlign GetTextAlign() const override { return align_; }
  void SetBkMode(plat::BkMode m) override { bk_ = m; }
  plat::BkMode GetBkMode() const override { return bk_; }
  void SetBkColor(plat::TColor) override {}
  plat::TColor GetBkColor() const override { return plat::clWhite; }
  // Goes through the clipped call with a null clip, which is recorded as a default rectangle. A
  // routine that forgot to clip would therefore fail the comparison with its box.
  void DrawTextAt(int x, int y, std::string_view t) override { DrawTextClipped(x, y, nullptr, t); }
  void DrawTextClipped(int x, int y, const TRect* clip, std::string_view t) override {
    drawn.push_back({x, y, clip ? *clip : TRect{}, std::string(t), bk_ == plat::BkMode::Transparent,
                     align_ == plat::TextAlign::taTop});
  }
  void SetBrushColor(plat::TColor) override {}
  plat::TColor BrushColor() const override { return plat::clWhite; }
  void SetBrushStyle(plat::BrushStyle s) override { brush_ = s; }
  plat::BrushStyle GetBrushStyle() const override { return brush_; }
  void SetPenColor(plat::TColor) override {}
  plat::TColor PenColor() const override { return plat::clBlack; }
  void FillRect(const TRect&) override {}
  void FrameRect(const TRect&) override {}
  void Rectangle(const TRect&) override {}
  void Ellipse(const TRect&) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void SetPixel(int, int, plat::TColor) override {}
  plat::TColor GetPixel(int, int) const override { return plat::clWhite; }
  void FillRegion(const plat::TRegion&, plat::TColor) override {}
  void BitBlt(int, int, int, int, const plat::Bitmap&, int, int, plat::RasterOp) override {}
  void BitBlt(int, int, int, int, const plat::MaskBitmap&, int, int, plat::RasterOp) override {}
  void CopySelf(int, int, int, int, int, int) override {}
  void StretchBlt(const TRect&, const plat::Bitmap&, const TRect&, plat::RasterOp) override {}
  void StretchBlt(const TRect&, const plat::MaskBitmap&, const TRect&, plat::RasterOp) override {}
  void DrawMasked(const TRect&, const plat::Bitmap&, const plat::MaskBitmap&,
                  const TRect&) override {}
  void SetClipRect(const TRect&) override {}
  void IntersectClipRect(const TRect&) override {}
  void ClearClip() override {}
  TRect ClipRect() const override { return {0, 0, 1000, 1000}; }
  void SetWindowOrg(int, int) override {}
  plat::TPoint WindowOrg() const override { return {}; }

 private:
  plat::TFont font_;
  // These starting modes differ from the ones the wrapped-text test expects while drawing (top
  // alignment, transparent background), so a missing restore shows up as a changed value.
  plat::TextAlign align_ = plat::TextAlign::taBaseline;
  plat::BkMode bk_ = plat::BkMode::Opaque;
  plat::BrushStyle brush_ = plat::BrushStyle::bsSolid;
};

TEST(TrimControlChars, RemovesCodesUpTo32AtBothEndsOnly) {
  struct Case {
    std::string in, out;
  };
  // 32 is the highest code removed and 33 (\x21) the lowest kept. Codes inside the text stay, as
  // the double blank in "a  b" shows. The strings built with an explicit length need it where they
  // hold a NUL, since a plain literal would end at the first one.
  const Case cases[] = {
      {"", ""},
      {" \t\r\n ", ""},
      {std::string("\x01\x1f \x05", 4), ""},
      {"  a  b  ", "a  b"},
      {"\tname\r", "name"},
      {"x", "x"},
      {"\x21!\x21", "\x21!\x21"},
      {"\xa0word\xa0", "\xa0word\xa0"},  // 160 is above 32: kept
      {std::string("\0a\0", 3), "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimControlChars(c.in), c.out) << "[" << c.in << "]";
}

// Four characters at 10 pixels each make 40; the two characters past the count must not be
// measured.
TEST(TextRunWidth, MeasuresTheFirstCountCharacters) {
  RecordingCanvas canvas;
  EXPECT_EQ(TextRunWidth(canvas, "abcdef", 4), 40);
  EXPECT_EQ(TextRunWidth(canvas, "abcdef", 0), 0);
  EXPECT_EQ(TextRunWidth(canvas, "abcdef", -3), 0);
  // The recording surface would answer 50 for this call, so the 0 has to come from the shared
  // routine's own handling of null.
  EXPECT_EQ(TextRunWidth(canvas, nullptr, 5), 0);
}

// One box and text with the lines expected from them. An empty list means that nothing may be
// drawn at all.
struct WrapCase {
  const char* name;
  TRect box;
  const char* text;
  std::vector<std::pair<int, std::string>> lines;  // y and text of each line drawn
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the type.
// This suite has no name generator, and failures are identified by the name printed here.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class DrawWrappedTextLines : public ::testing::TestWithParam<WrapCase> {};

// Characters are 10 pixels wide and lines 20 high, so a box 100 wide holds
// ten characters, trailing blank included in the drawn text but not in the
// width test.
TEST_P(DrawWrappedTextLines, WrapAtBlanksAndStopAtTheBottom) {
  const WrapCase& c = GetParam();
  RecordingCanvas canvas;
  DrawWrappedText(canvas, c.box.Left, c.box.Top, c.box.Right, c.box.Bottom, c.text);
  std::vector<std::pair<int, std::string>> lines;
  // These checks run once per drawn line and are skipped when nothing is drawn; the comparison of
  // the whole list after the loop is what covers the empty cases.
  for (const auto& d : canvas.drawn) {
    lines.push_back({d.y, d.text});
    EXPECT_EQ(d.x, c.box.Left);
    EXPECT_EQ(d.clip, c.box) << "clipped to the rectangle";
    EXPECT_TRUE(d.transparent);
    EXPECT_TRUE(d.top);
  }
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(canvas.GetBrushStyle(), plat::BrushStyle::bsSolid) << "restored";
  EXPECT_EQ(canvas.GetBkMode(), plat::BkMode::Opaque) << "restored";
  EXPECT_EQ(canvas.GetTextAlign(), plat::TextAlign::taBaseline) << "restored";
}

// In ExactFit the ten characters measure 100 and fit, though the drawn text with its blank would
// measure 110; one more word in Wraps needs 120 and moves down. In the bottom-edge case, lines at
// 10 and 30 end at 30 and 50, and a third would end at 70, past the bottom of 50. A line ending
// exactly on the bottom is drawn, as with 20 + 20 = 40, while a box 19 high cannot hold even one.
INSTANTIATE_TEST_SUITE_P(
    SharedRoutines, DrawWrappedTextLines,
    ::testing::Values(
        WrapCase{"OneLine", {5, 7, 105, 100}, "one two", {{7, "one two "}}},
        WrapCase{"ExactFit", {0, 0, 100, 100}, "abcd efghi", {{0, "abcd efghi "}}},
        WrapCase{"Wraps", {0, 0, 100, 100}, "abcd efghi j", {{0, "abcd efghi "}, {20, "j "}}},
        WrapCase{
            "BlanksAndControlsCollapse", {0, 0, 100, 100}, "\r\n  ab \t  cd   ", {{0, "ab cd "}}},
        WrapCase{"TooWideWordAloneOnItsLine",
                 {0, 0, 50, 100},
                 "ab abcdefghij cd",
                 {{0, "ab "}, {20, "abcdefghij "}, {40, "cd "}}},
        WrapCase{"TooWideFirstWordStaysOnTheFirstLine",
                 {0, 0, 50, 100},
                 "abcdefghij cd",
                 {{0, "abcdefghij "}, {20, "cd "}}},
        WrapCase{"StopsBeforeALinePassingTheBottom",
                 {0, 10, 30, 50},
                 "aa bb cc dd",
                 {{10, "aa "}, {30, "bb "}}},
        WrapCase{"LastLineDrawnWhenItJustFits", {0, 0, 30, 40}, "aa bb", {{0, "aa "}, {20, "bb "}}},
        WrapCase{"NothingWhenNoLineFits", {0, 0, 100, 19}, "aa", {}},
        WrapCase{"EmptyText", {0, 0, 100, 100}, " \r ", {}},
        WrapCase{"BackwardsBoxDrawsNothing", {100, 100, 0, 0}, "aa bb", {}}));

// Uses a real bitmap surface, because the recorder only notes the clip rectangle and cannot show
// that pixels outside it stay untouched.
TEST(DrawWrappedText, ClipsATooWideWordAtTheRightEdge) {
  testing_support::InstallGraphics();
  plat::Bitmap bitmap(120, 40);
  auto canvas = plat::Graphics().CreateCanvas(bitmap);
  canvas->SetFont(plat::TFont("Arial", 12, plat::clBlack));
  DrawWrappedText(*canvas, 10, 5, 50, 35, "WWWWWWWW");
  // Starting at -1 makes the test fail if no ink appears. Any pixel that is not white counts as
  // ink, which relies on the new bitmap starting out white.
  int right = -1, bottom = -1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x)
      if (bitmap.ColorAt(x, y) != plat::clWhite) {
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  // The right bound 50 is exclusive, so 49 is the last column that may carry ink. Reaching it also
  // proves that the word was cut there and not left out.
  EXPECT_EQ(right, 49) << "ink up to the last column before x2";
  EXPECT_GT(bottom, 5);
  // Ink stays within one text height of the top at 5: the word is neither broken nor continued on
  // a second line.
  EXPECT_LT(bottom, 5 + canvas->TextHeight("A"));
  EXPECT_EQ(canvas->GetBkMode(), plat::BkMode::Opaque) << "the surface's own mode is back";
}

// Expected colour of every pixel of a bevel frame: the light colour on the
// left edge (all of it) and the top edge up to x2 - 1; the dark colour on
// the right edge (all of it) and the bottom edge from x1 + 1.
plat::TColor FramePixel(int x, int y, int x1, int y1, int x2, int y2, plat::TColor topLeft,
                        plat::TColor bottomRight) {
  // Both corner points belong to the frame. The order of the tests decides the shared corners:
  // (x1, y2) is light because the left edge is tested before the bottom, and (x2, y1) is dark
  // because the right edge is tested before the top.
  if (y < y1 || y > y2 || x < x1 || x > x2) return plat::clWhite;
  if (x == x1) return topLeft;
  if (x == x2) return bottomRight;
  if (y == y1) return topLeft;
  if (y == y2) return bottomRight;
  return plat::clWhite;
}

// The two colours are those expected on screen for this page and direction, so a sunken case lists
// them already swapped.
struct BevelCase {
  const char* name;
  plat::TColor page;
  bool raised;
  plat::TColor topLeft, bottomRight;
};

void PrintTo(const BevelCase& c, std::ostream* os) { *os << c.name; }

class DrawBevelFrameColours : public ::testing::TestWithParam<BevelCase> {};

TEST_P(DrawBevelFrameColours, LightAndDarkEdgesByPage) {
  const BevelCase& c = GetParam();
  testing_support::InstallGraphics();
  plat::Bitmap bitmap(10, 8);
  auto canvas = plat::Graphics().CreateCanvas(bitmap);
  // Red is not an expected frame colour in any case, so it serves as a marker that the routine
  // puts the caller's pen back.
  canvas->SetPenColor(plat::clRed);
  DrawBevelFrame(c.page, *canvas, 1, 2, 7, 6, c.raised);
  // Covers the whole bitmap, so stray pixels in the margin or inside the frame fail as well.
  // Expected colours go through ColorToRGB because system colours such as the button shadow must
  // be resolved before they can be compared with pixels.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(bitmap.ColorAt(x, y),
                plat::ColorToRGB(FramePixel(x, y, 1, 2, 7, 6, c.topLeft, c.bottomRight)))
          << x << "," << y;
  EXPECT_EQ(canvas->PenColor(), plat::clRed);
}

// Button highlight is white and button shadow grey in the fixed scheme.
INSTANTIATE_TEST_SUITE_P(
    SharedRoutines, DrawBevelFrameColours,
    ::testing::Values(
        BevelCase{"WhitePageRaised", plat::clWhite, true, plat::clSilver, plat::clBtnShadow},
        BevelCase{"WhitePageSunken", plat::clWhite, false, plat::clBtnShadow, plat::clSilver},
        BevelCase{"PaletteWhiteCounts", plat::clWhite | plat::PaletteRelative, true, plat::clSilver,
                  plat::clBtnShadow},
        BevelCase{"WindowColourIsWhite", plat::clWindow, true, plat::clSilver, plat::clBtnShadow},
        BevelCase{"GreyPageRaised", plat::clSilver, true, plat::clBtnHighlight, plat::clBtnShadow},
        BevelCase{"GreyPageSunken", plat::clBtnFace, false, plat::clBtnShadow,
                  plat::clBtnHighlight},
        BevelCase{"NearlyWhiteIsNotWhite", plat::Rgb(255, 255, 254), true, plat::clBtnHighlight,
                  plat::clBtnShadow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawBevelFrame, VeryTallFramesAreCutToMinus200And3000) {
  testing_support::InstallGraphics();
  // 3220 rows hold the cut frame of rows -200 to 3000 with blank rows to spare: 10 above and 9
  // below. Those spare rows are what reveal a frame that was cut too late.
  plat::Bitmap bitmap(8, 3220);
  auto canvas = plat::Graphics().CreateCanvas(bitmap);
  canvas->SetWindowOrg(0, -210);  // logical rows -210 .. 3009
  DrawBevelFrame(plat::clWhite, *canvas, 1, -1000, 6, 10000, true);
  int wrong = 0;
  for (int y = -210; y < 3010; ++y)
    for (int x = 0; x < 8; ++x)
      if (canvas->GetPixel(x, y) !=
          plat::ColorToRGB(FramePixel(x, y, 1, -200, 6, 3000, plat::clSilver, plat::clBtnShadow))) {
        // Reports the first nine bad pixels only, since a wrong cut could otherwise produce
        // thousands of messages; the total is still checked below.
        if (++wrong < 10) ADD_FAILURE() << "pixel " << x << "," << y;
      }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(canvas->GetPixel(1, -200), plat::clSilver);
  EXPECT_EQ(canvas->GetPixel(6, 3000), plat::ColorToRGB(plat::clBtnShadow));
}

// The search every surface inherits: runs whose width is no sum of
// character widths (here growing faster than the length, with a stretch of
// characters that add nothing) still get the longest run that fits.
TEST(FittingChars, SearchesTheLongestRunThatFits) {
  class UnevenCanvas : public RecordingCanvas {
   public:
    int TextRunWidth(const char*, int n) override {
      if (n <= 0) return 0;
      // Lengths 20 to 40 all count as 20 characters and share the width 200 + 400 / 7 = 257. A
      // limit of 257 must therefore give 40 when enough text is there, not 20, while a limit of
      // 250 gives 19, whose width is 190 + 51 = 241.
      const int counted = n < 20 ? n : n < 40 ? 20 : n - 20;
      return 10 * counted + counted * counted / 7;
    }
  } canvas;
  const std::string text(300, 'x');
  for (int n : {0, 1, 15, 16, 17, 39, 300}) {
    for (int width : {-1, 0, 9, 10, 11, 250, 257, 1000, 20000}) {
      // Trying every length gives the reference answer. Widths never shrink as the length grows,
      // so the last length that fits is the longest one. It stays 0 when not even one character
      // fits, as with widths -1 and 9.
      int best = 0;
      for (int k = 1; k <= n; ++k)
        if (canvas.TextRunWidth(text.data(), k) <= width) best = k;
      // No run measures -1, so an output that was never written is caught. When nothing fits, the
      // reported width must be 0, even for a negative limit.
      int fitted = -1;
      EXPECT_EQ(canvas.FittingChars(text.data(), n, width, &fitted), best)
          << "n " << n << " width " << width;
      EXPECT_EQ(fitted, canvas.TextRunWidth(text.data(), best)) << "n " << n << " width " << width;
    }
  }
}

}  // namespace
