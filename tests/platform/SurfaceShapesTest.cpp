// Fills, frames, rectangles, ellipses, lines and pixels on the raster
// surface: which pixels each call touches, clipping and the window origin,
// and arguments far outside the surface.

#include <climits>
#include <functional>
#include <iterator>
#include <random>

#include "platform/core/Region.h"
#include "tests/platform/SurfaceTestSupport.h"

namespace {

using plat::Canvas;
using plat::TRect;
using surface_test::Picture;
using surface_test::SurfaceTest;

// Draws on small white surfaces through the Canvas interface and compares the bitmap underneath
// with rows of characters. A table of parameterised cases covers single shapes, while the fixture
// tests cover state that lasts between calls: window origin, clip, pen position and colours.
// Extreme, random and empty-surface tests then check that nothing is painted outside the surface
// or its clip. The legend maps white to '.', so a shape drawn in white looks the same as an
// untouched pixel.
const surface_test::Legend kLegend = {
    {plat::clWhite, '.'}, {plat::clBlack, 'P'}, {plat::clRed, 'B'}};

struct ShapeCase {
  const char* name;
  std::function<void(Canvas&)> draw;
  std::vector<std::string> expected;  // 6 x 5, '.' untouched, P pen, B brush
};

// GoogleTest finds this overload by argument lookup and prints the case name in failure messages.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapePixels : public SurfaceTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapePixels, TouchExactlyTheDocumentedPixels) {
  auto canvas = Surface(6, 5);
  // Pen and brush are set before the case runs, so a case can still override them, as the
  // clear-brush ones do.
  canvas->SetPenColor(plat::clBlack);
  canvas->SetBrushColor(plat::clRed);
  GetParam().draw(*canvas);
  EXPECT_EQ(Picture(Pixels(), kLegend), GetParam().expected);
}

const ShapeCase kShapeCases[] = {
    {"FillRectExcludesRightAndBottom",
     [](Canvas& c) {
       // Covers columns 1 to 3 and rows 1 to 2; column 4 and row 3 are excluded.
       c.FillRect({1, 1, 4, 3});
     },
     {"......", ".BBB..", ".BBB..", "......", "......"}},
    {"FillRectInvertedDrawsNothing",
     [](Canvas& c) {
       c.FillRect({4, 3, 1, 1});
     },
     {"......", "......", "......", "......", "......"}},
    {"FillRectClearBrushDrawsNothing",
     [](Canvas& c) {
       c.SetBrushStyle(plat::BrushStyle::bsClear);
       c.FillRect({0, 0, 6, 5});
     },
     {"......", "......", "......", "......", "......"}},
    {"FrameRectBorderInBrush",
     [](Canvas& c) {
       c.FrameRect({0, 0, 5, 4});
     },
     {"BBBBB.", "B...B.", "B...B.", "BBBBB.", "......"}},
    {"RectangleOutlineInPenInsideInBrush",
     [](Canvas& c) {
       c.Rectangle({0, 0, 5, 4});
     },
     {"PPPPP.", "PBBBP.", "PBBBP.", "PPPPP.", "......"}},
    {"RectangleCornersGivenBackwards",
     [](Canvas& c) {
       // Rectangle sorts its corners, so this equals {0, 0, 5, 4}, whereas FillRect treats an
       // inverted rectangle as empty.
       c.Rectangle({5, 4, 0, 0});
     },
     {"PPPPP.", "PBBBP.", "PBBBP.", "PPPPP.", "......"}},
    {"RectangleClearBrushOutlineOnly",
     [](Canvas& c) {
       c.SetBrushStyle(plat::BrushStyle::bsClear);
       c.Rectangle({1, 0, 6, 5});
     },
     {".PPPPP", ".P...P", ".P...P", ".P...P", ".PPPPP"}},
    {"RectangleOnePixel",
     [](Canvas& c) {
       // Width and height are 1, so the outline takes the only pixel and no inside is left for the
       // brush.
       c.Rectangle({1, 1, 2, 2});
     },
     {"......", ".P....", "......", "......", "......"}},
    // Pixel centres inside the circle of radius 2.5 around (2.5, 2.5): the
    // corners (distance^2 = 8 > 6.25) are out; the outline is every pixel
    // with a neighbour outside.
    {"EllipseCircle",
     [](Canvas& c) {
       // Only the four side neighbours count for the outline: (1, 1) touches the missing corner
       // (0, 0) diagonally and is still brush.
       c.Ellipse({0, 0, 5, 5});
     },
     {".PPP..", "PBBBP.", "PBBBP.", "PBBBP.", ".PPP.."}},
    // 6 x 3: rows 0 and 2 reach |x - 3| <= 2.2 (columns 1..4).
    {"EllipseWide",
     [](Canvas& c) {
       c.Ellipse({0, 0, 6, 3});
     },
     {".PPPP.", "PBBBBP", ".PPPP.", "......", "......"}},
    {"EllipseClearBrush",
     [](Canvas& c) {
       c.SetBrushStyle(plat::BrushStyle::bsClear);
       // The corners are given backwards here too, and the ellipse is the same as for {0, 0, 5,
       // 5}.
       c.Ellipse({5, 5, 0, 0});
     },
     {".PPP..", "P...P.", "P...P.", "P...P.", ".PPP.."}},
    // Exact minor coordinates 0, 0.4, 0.8, 1.2, 1.6; the end point is left out.
    {"LineShallow",
     [](Canvas& c) {
       c.MoveTo(0, 0);
       c.LineTo(5, 2);
     },
     {"PP....", "..PP..", "....P.", "......", "......"}},
    // Halfway steps (0.5 and 1.5) round towards the start, as Bresenham's.
    {"LineHalfSteps",
     [](Canvas& c) {
       c.MoveTo(0, 0);
       c.LineTo(4, 2);
     },
     {"PP....", "..PP..", "......", "......", "......"}},
    {"LineUpwardsSteep",
     [](Canvas& c) {
       c.MoveTo(2, 4);
       // Paints rows 4 up to 1; row 0 is the end point and stays white.
       c.LineTo(2, 0);
     },
     {"......", "..P...", "..P...", "..P...", "..P..."}},
    {"LineToContinuesFromLastEnd",
     [](Canvas& c) {
       c.MoveTo(0, 0);
       c.LineTo(3, 0);
       // The first line stops at column 2 and leaves the pen at (3, 0). This one paints that
       // corner and rows 1 and 2, so joined lines have neither a gap nor a doubled pixel.
       c.LineTo(3, 3);
     },
     {"PPPP..", "...P..", "...P..", "......", "......"}},
    {"LineOfNoLengthDrawsNothing",
     [](Canvas& c) {
       c.MoveTo(1, 1);
       c.LineTo(1, 1);
     },
     {"......", "......", "......", "......", "......"}},
};

// The case name becomes part of the test name, so names in the table must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Surface, ShapePixels, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SurfaceTest, FreshSurfaceStartsLikeAGdiContext) {
  auto canvas = Surface(6, 5);
  EXPECT_EQ(canvas->GetTextAlign(), plat::TextAlign::taTop);
  EXPECT_EQ(canvas->GetBkMode(), plat::BkMode::Opaque);
  EXPECT_EQ(canvas->GetBkColor(), plat::clWhite);
  EXPECT_EQ(canvas->BrushColor(), plat::clWhite);
  EXPECT_EQ(canvas->GetBrushStyle(), plat::BrushStyle::bsSolid);
  EXPECT_EQ(canvas->WindowOrg(), (plat::TPoint{0, 0}));
  EXPECT_EQ(canvas->ClipRect(), (TRect{0, 0, 6, 5}));
  // No pen colour has been set, so the black pixels also show the default pen.
  canvas->LineTo(3, 0);  // from the pen's first place, (0, 0)
  EXPECT_EQ(Picture(Pixels(), kLegend)[0], "PPP...");
}

TEST_F(SurfaceTest, WindowOriginShiftsEveryCall) {
  auto canvas = Surface(6, 5);
  canvas->SetWindowOrg(10, 20);
  canvas->SetBrushColor(plat::clRed);
  // Device position is logical minus origin: (10, 20) to (12, 21) lands on (0, 0) to (2, 1), two
  // pixels.
  canvas->FillRect({10, 20, 12, 21});
  canvas->SetPixel(15, 24, plat::clBlack);
  canvas->SetPenColor(plat::clBlack);
  canvas->MoveTo(10, 22);
  canvas->LineTo(13, 22);
  EXPECT_EQ(Picture(Pixels(), kLegend),
            (std::vector<std::string>{"BB....", "......", "PPP...", "......", ".....P"}));
  EXPECT_EQ(canvas->GetPixel(15, 24), plat::clBlack);
  // Logical (0, 0) is device (-10, -20). Device pixel (0, 0) is red by now, so white shows that
  // reads are shifted too.
  EXPECT_EQ(canvas->GetPixel(0, 0), plat::clWhite) << "outside the target";
  EXPECT_EQ(canvas->ClipRect(), (TRect{10, 20, 16, 25}));
}

TEST_F(SurfaceTest, ClipRectangleLimitsDrawingAndStaysOnTheDevice) {
  auto canvas = Surface(6, 5);
  canvas->SetBrushColor(plat::clRed);
  canvas->SetClipRect({1, 1, 5, 4});
  // Intersecting takes the larger left and top and the smaller right and bottom: {1, 1, 5, 4} with
  // {0, 2, 4, 9} leaves {1, 2, 4, 4}.
  canvas->IntersectClipRect({0, 2, 4, 9});
  EXPECT_EQ(canvas->ClipRect(), (TRect{1, 2, 4, 4}));
  canvas->FillRect({-100, -100, 100, 100});
  canvas->SetPixel(0, 0, plat::clBlack);
  // A clip rectangle is fixed to device pixels: moving the origin later
  // moves the logical coordinates it answers with, not the pixels.
  canvas->SetWindowOrg(1, 1);
  EXPECT_EQ(canvas->ClipRect(), (TRect{2, 3, 5, 5}));
  canvas->SetBrushColor(plat::clBlack);
  // Paints black over the earlier red, so the picture shows the clip as it stands after the origin
  // moved: device columns 1 to 3, rows 2 and 3.
  canvas->FillRect({0, 0, 100, 100});
  EXPECT_EQ(Picture(Pixels(), kLegend),
            (std::vector<std::string>{"......", "......", ".PPP..", ".PPP..", "......"}));

  canvas->ClearClip();
  EXPECT_EQ(canvas->ClipRect(), (TRect{1, 1, 7, 6}));
  // Lies wholly off the 6 x 5 surface. The resulting empty clip must block all drawing and not be
  // taken for having no clip.
  canvas->SetClipRect({50, 50, 60, 60});
  EXPECT_TRUE(canvas->ClipRect().IsEmpty());
  canvas->SetBrushColor(plat::clRed);
  canvas->FillRect({-100, -100, 100, 100});
  EXPECT_EQ(Picture(Pixels(), kLegend)[0], "......") << "an empty clip draws nothing";
}

TEST_F(SurfaceTest, ArgumentsFarOutsideTheSurfaceStayInside) {
  auto canvas = Surface(6, 5);
  canvas->SetPenColor(plat::clBlack);
  canvas->SetBrushColor(plat::clRed);
  // The width, INT_MAX - INT_MIN, is 2^32 - 1 and does not fit in an int.
  canvas->FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  EXPECT_EQ(Picture(Pixels(), kLegend),
            (std::vector<std::string>{"BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB", "BBBBBB"}));

  // The surface lies deep inside this ellipse: all brush, no outline.
  canvas->SetBrushColor(plat::clWhite);
  canvas->Ellipse({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  EXPECT_EQ(Picture(Pixels(), kLegend),
            (std::vector<std::string>{"......", "......", "......", "......", "......"}));

  // Only the visible steps of a line are walked, and they are the pixels
  // the whole line has: here the diagonal y = x.
  canvas->MoveTo(INT_MIN, INT_MIN);
  canvas->LineTo(INT_MAX, INT_MAX);
  canvas->Rectangle({INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX});
  // Device x is now logical x + 2^31 and device y is logical y - INT_MAX. The fill below therefore
  // ends at device row 0, which is excluded, and the pixel lands far off the surface, so the
  // diagonal must survive both.
  canvas->SetWindowOrg(INT_MIN, INT_MAX);
  canvas->SetBrushColor(plat::clBlack);
  canvas->FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  canvas->SetPixel(INT_MAX, INT_MIN, plat::clBlack);
  canvas->SetWindowOrg(0, 0);
  EXPECT_EQ(Picture(Pixels(), kLegend),
            (std::vector<std::string>{"P.....", ".P....", "..P...", "...P..", "....P."}));
}

TEST_F(SurfaceTest, RandomCallsStayInsideTheClip) {
  // The fixed seed repeats the same random sequence on each run, so a failure can be reproduced.
  std::mt19937 random(2024);
  const int extremes[] = {INT_MIN, INT_MIN + 1, -100000, -7,     -1,          0,      1,
                          3,       17,          39,      100000, INT_MAX - 1, INT_MAX};
  auto coordinate = [&] {
    // About one coordinate in three is an extreme; the rest run from -20 to 59 and so overshoot
    // the 40 x 30 surface on either side.
    return random() % 3 == 0 ? extremes[random() % std::size(extremes)]
                             : static_cast<int>(random() % 80) - 20;
  };
  // Corners are not sorted, so inverted and empty rectangles occur as well.
  auto rect = [&] { return TRect{coordinate(), coordinate(), coordinate(), coordinate()}; };
  // The colour stays non-white even when NotSrcCopy inverts it: 0x102030 becomes 0xEFDFCF. Font,
  // pen, brush and background are black for the same reason, as the final scan only tells white
  // from not white.
  plat::Bitmap image(5, 4, 0xFF102030);
  plat::MaskBitmap mask(4, 4);
  auto canvas = Surface(40, 30);
  canvas->SetFont(plat::TFont("Arial", 14, plat::clBlack, plat::fsUnderline | plat::fsStrikeOut));
  canvas->SetPenColor(plat::clBlack);
  canvas->SetBrushColor(plat::clBlack);
  canvas->SetBkColor(plat::clBlack);
  for (int round = 0; round < 400; ++round) {
    canvas->SetWindowOrg(static_cast<int>(random() % 21) - 10,
                         static_cast<int>(random() % 21) - 10);
    const TRect device{5, 5, 35, 25};
    // SetClipRect takes logical coordinates, so the origin is added to keep the clip on the same
    // device pixels in each round. This has to follow SetWindowOrg.
    canvas->SetClipRect(device.Offset(canvas->WindowOrg().X, canvas->WindowOrg().Y));
    switch (random() % 12) {
      case 0:
        canvas->FillRect(rect());
        break;
      case 1:
        canvas->FrameRect(rect());
        break;
      case 2:
        canvas->Rectangle(rect());
        break;
      case 3:
        canvas->Ellipse(rect());
        break;
      case 4:
        canvas->MoveTo(coordinate(), coordinate());
        canvas->LineTo(coordinate(), coordinate());
        break;
      case 5:
        canvas->SetPixel(coordinate(), coordinate(), plat::clBlack);
        break;
      case 6: {
        TRect box = rect();
        // A null box leaves the surface clip as the only limit on the text.
        canvas->DrawTextClipped(coordinate(), coordinate(), random() % 2 ? &box : nullptr, "Wg_|");
        break;
      }
      case 7:
        canvas->BitBlt(coordinate(), coordinate(), coordinate(), coordinate(), image, coordinate(),
                       coordinate(), plat::RasterOp::NotSrcCopy);
        break;
      case 8:
        canvas->StretchBlt(rect(), image, rect(), plat::RasterOp::SrcAnd);
        break;
      case 9:
        canvas->DrawMasked(rect(), image, mask, rect());
        break;
      case 10:
        canvas->FillRegion(plat::TRegion::Polygon({{coordinate(), coordinate()},
                                                   {coordinate(), coordinate()},
                                                   {coordinate(), coordinate()}}),
                           plat::clBlack);
        break;
      case 11:
        canvas->CopySelf(coordinate(), coordinate(), coordinate(), coordinate(), coordinate(),
                         coordinate());
        break;
    }
  }
  int inside = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      bool white = Pixels().ColorAt(x, y) == plat::clWhite;
      // The clip holds 30 x 20 = 600 pixels, which may be any colour. Outside it the assertion
      // ends the test at the first stray pixel instead of reporting up to 600 of them.
      if (TRect{5, 5, 35, 25}.Contains(x, y))
        inside += !white;
      else
        ASSERT_TRUE(white) << "device pixel " << x << "," << y;
    }
  // Without this the test would also pass if none of the calls drew anything.
  EXPECT_GT(inside, 0) << "the calls drew inside the clip";
}

TEST_F(SurfaceTest, EmptyBitmapTakesEveryCall) {
  auto canvas = Surface(0, 0);
  EXPECT_TRUE(canvas->ClipRect().IsEmpty());
  canvas->FillRect({0, 0, 10, 10});
  canvas->Ellipse({0, 0, 10, 10});
  canvas->MoveTo(0, 0);
  canvas->LineTo(10, 10);
  canvas->SetPixel(0, 0, plat::clBlack);
  canvas->FillRegion(plat::TRegion::Rect({0, 0, 4, 4}), plat::clBlack);
  canvas->DrawTextAt(0, 0, "Hello");
  // The source has pixels of its own, so the copies below are empty only because of the target.
  plat::Bitmap source(3, 3, 0xFF000000);
  canvas->BitBlt(0, 0, 3, 3, source, 0, 0, plat::RasterOp::SrcCopy);
  canvas->StretchBlt({0, 0, 9, 9}, source, {0, 0, 3, 3}, plat::RasterOp::SrcCopy);
  canvas->CopySelf(0, 0, 3, 3, 1, 1);
  EXPECT_EQ(canvas->GetPixel(0, 0), plat::clWhite);
  EXPECT_TRUE(Pixels().Pixels().empty());
}

TEST_F(SurfaceTest, FillRegionPaintsThePixelsTheRegionHolds) {
  auto canvas = Surface(12, 8);
  // Cutting the triangle out of the ellipse leaves a hole, so some rows must be painted as two
  // separate runs.
  auto region = plat::TRegion::Combine(plat::TRegion::Ellipse({0, 0, 10, 8}),
                                       plat::TRegion::Polygon({{2, 2}, {8, 2}, {5, 6}}),
                                       plat::RegionOp::Diff);
  canvas->SetWindowOrg(-1, 0);
  canvas->SetClipRect({0, 0, 10, 7});
  canvas->FillRegion(region, plat::clBlack);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) {
      // With origin -1, logical x lands on device x + 1. The clip becomes device columns 1 to 10
      // and rows 0 to 6, and the region is asked about x - 1.
      bool expected = x >= 1 && x < 11 && y < 7 && region.PtInRegion(x - 1, y);
      EXPECT_EQ(Pixels().ColorAt(x, y), expected ? plat::clBlack : plat::clWhite)
          << "device pixel " << x << "," << y;
    }
}

TEST_F(SurfaceTest, ColoursResolveSystemColoursAndDropThePaletteFlag) {
  auto canvas = Surface(3, 1);
  canvas->SetPixel(0, 0, plat::clBtnShadow);
  canvas->SetPixel(1, 0, plat::clRed | plat::PaletteRelative);
  canvas->SetPixel(2, 0, plat::clWindow);
  // Stored pixels hold alpha, red, green and blue from the high byte down, with alpha set to 0xFF
  // by the drawing call.
  EXPECT_EQ(Pixels().Pixel(0, 0), 0xFF808080u);
  EXPECT_EQ(Pixels().Pixel(1, 0), 0xFFFF0000u);
  EXPECT_EQ(Pixels().Pixel(2, 0), 0xFFFFFFFFu);
  EXPECT_EQ(canvas->ColorDepth(), 32);
}

}  // namespace
