// Animated images: playing against a clock the test moves, loop limits,
// frame choice, copies, hover, the page's animation list, drawing through
// the mask, and the still frame.
#include <gtest/gtest.h>

#include <memory>

#include "gif/GifAnimations.h"
#include "gif/GifImage.h"
#include "platform/core/Canvas.h"
#include "tests/gif/GifTestSupport.h"
#include "tests/support/TempDisc.h"
#include "tests/support/TestGraphics.h"

using namespace gif_test;

namespace {

// frames one-pixel frames R, G, B, ... with the delay (hundredths) and loop.
std::vector<uint8_t> Animation(int frames, int delay, int loop) {
  // The letter index starts at 1, so black (K) is left out. The colours run R, G, B, W, Y, C, M
  // and then repeat from the eighth frame.
  Gif g;
  g.globalColors = Palette;
  g.loop = loop;
  for (int i = 0; i < frames; ++i) {
    Frame f = Pic(0, 0, {std::string(1, Letters[1 + i % 7])});
    // A GIF keeps a frame's delay in its graphic control extension, so the flag goes with the
    // delay even when the delay is 0.
    f.control = true;
    f.delay = delay;
    g.frames.push_back(f);
  }
  return Encode(g);
}

std::unique_ptr<TGIFImage> Load(const std::vector<uint8_t>& bytes) {
  bool still = false;
  auto image = LoadGifStream(bytes.data(), bytes.size(), still);
  // This failure does not end the test and null is still returned, so callers check the pointer
  // with ASSERT_TRUE before using it.
  if (!image) ADD_FAILURE() << "not loaded";
  return image;
}

struct PlayCase {
  std::string name;
  int frames;
  int delay;  // hundredths
  // -1 stands for a file without a loop block, 0 for endless play, and n for n repeats after the
  // first pass.
  int loop;
  // Frame changes before the animation stops; -1: it never stops.
  int changes;
};

class GifPlay : public ::testing::TestWithParam<PlayCase> {};

// Timer steps every 50 ms for a long while; counts frame changes.
TEST_P(GifPlay, LoopLimit) {
  const PlayCase& c = GetParam();
  auto image = Load(Animation(c.frames, c.delay, c.loop));
  ASSERT_TRUE(image);
  uint32_t now = 1000;
  image->SetRunning(true, now);
  int changes = 0, invalidations = 0;
  // 2000 steps of 50 ms are 100 seconds. A 100 ms frame changes on every second step, so endless
  // play gives far more than the 100 changes asked for below.
  for (int step = 0; step < 2000; ++step) {
    now += TGifAnimations::TickMs;
    // The callback has to come once for a real change and not otherwise, even though this image
    // has never been drawn; the two counters are compared after the loop.
    if (image->AdvanceFrame(now, [&](const plat::TRect&) { ++invalidations; })) ++changes;
  }
  EXPECT_EQ(invalidations, changes);
  if (c.changes < 0) {
    EXPECT_TRUE(image->Running());
    EXPECT_GT(changes, 100);
  } else {
    EXPECT_EQ(changes, c.changes);
    EXPECT_FALSE(image->Running());
    EXPECT_EQ(image->FrameNumber(), c.frames);  // the last frame stays
  }
}

// The expected changes are frames times passes, less one, because the first frame is already
// showing. Three frames with loop count 2 make 3 * 3 - 1 = 8; two frames played once make 1.
INSTANTIATE_TEST_SUITE_P(Cases, GifPlay,
                         ::testing::Values(PlayCase{"NoLoopBlockPlaysOnce", 3, 10, -1, 2},
                                           PlayCase{"LoopCountTwoPlaysThreePasses", 3, 10, 2, 8},
                                           PlayCase{"LoopCountZeroPlaysForEver", 3, 10, 0, -1},
                                           PlayCase{"TwoFramesOnce", 2, 0, -1, 1}),
                         [](const auto& info) { return info.param.name; });

TEST(GifTiming, FrameChangesWhenItsDelayHasPassed) {
  // 50 hundredths = 500 ms; the counter wraps in between.
  auto image = Load(Animation(2, 50, 0));
  ASSERT_TRUE(image);
  // This is 256 ms before the 32-bit counter wraps, so start + 500 is 244. Comparing plain times
  // would find that moment already past at the first step; only the unsigned difference from the
  // frame's start gives the true 500 ms.
  const uint32_t start = 0xFFFFFF00u;
  image->SetRunning(true, start);
  struct Step {
    uint32_t after;
    int frame;
  } steps[] = {{100, 1}, {499, 1}, {500, 2}, {900, 2}, {1000, 1}};
  // The second frame begins at 500, so at 900 it has had 400 ms and stays. At 1000 its own 500 ms
  // are over and play returns to frame 1.
  for (const Step& s : steps) {
    image->AdvanceFrame(start + s.after, nullptr);
    EXPECT_EQ(image->FrameNumber(), s.frame) << "after " << s.after << " ms";
  }
}

TEST(GifTiming, ShortFramesLastOneTimerStep) {
  // 30 ms frames under a 50 ms timer change on every step.
  auto image = Load(Animation(3, 1, 0));
  ASSERT_TRUE(image);
  image->SetRunning(true, 0);
  for (int step = 1; step <= 6; ++step) {
    EXPECT_TRUE(image->AdvanceFrame(step * 50, nullptr));
    // A call moves on by one frame at most, however many delays fit into the step: steps 1, 2, 3
    // show frames 2, 3, 1, with none skipped.
    EXPECT_EQ(image->FrameNumber(), step % 3 + 1);
  }
}

TEST(GifTiming, StoppedImagesStay) {
  auto image = Load(Animation(3, 1, 0));
  ASSERT_TRUE(image);
  EXPECT_FALSE(image->Running());
  // Loading does not start play. Without SetRunning, even ten seconds change nothing.
  EXPECT_FALSE(image->AdvanceFrame(10000, nullptr));
  EXPECT_EQ(image->FrameNumber(), 1);
}

TEST(GifFrames, ShowFrameWrapsOutOfRangeNumbers) {
  auto image = Load(Animation(3, 10, 0));
  ASSERT_TRUE(image);
  struct Row {
    int asked;
    int shown;
    bool changed;
  } rows[] = {{1, 1, false}, {0, 3, true}, {4, 1, true}, {2, 2, true}, {-5, 3, true}, {3, 3, false}};
  for (const Row& r : rows) {
    EXPECT_EQ(image->ShowFrame(r.asked), r.changed) << r.asked;
    EXPECT_EQ(image->FrameNumber(), r.shown) << r.asked;
  }
}

TEST(GifFrames, CopiesShareTheStripAndPlayOnTheirOwn) {
  auto image = Load(Animation(3, 10, 0));
  ASSERT_TRUE(image);
  image->SetRunning(true, 0);
  image->AdvanceFrame(100, nullptr);
  ASSERT_EQ(image->FrameNumber(), 2);
  // The copy is taken while the original runs on frame 2, to show that position and running state
  // are not carried over; only the strip is common to both.
  TGIFImage copy(*image);
  EXPECT_TRUE(copy.SharesStrip());
  EXPECT_EQ(&copy.Strip(), &image->Strip());
  EXPECT_EQ(copy.FrameNumber(), 1);
  EXPECT_FALSE(copy.Running());
  copy.ShowFrame(3);
  EXPECT_EQ(image->FrameNumber(), 2);
  // The strip outlives the object it came from.
  image.reset();
  // The frames lie side by side in the strip, so three one-pixel frames are 3 wide.
  EXPECT_EQ(copy.Strip().Width(), 3);
}

TEST(GifFrames, HoverShowsRolloverOrAnimates) {
  auto rollover = Load(Animation(2, 10, 0));
  auto animated = Load(Animation(3, 10, 0));
  ASSERT_TRUE(rollover && animated);
  // With exactly two frames the second is a rollover picture and no clock is involved. SetHovered
  // returns true only where hovering started an animation, as the three-frame image does below.
  EXPECT_FALSE(rollover->SetHovered(true, 0));
  EXPECT_EQ(rollover->FrameNumber(), 2);
  EXPECT_FALSE(rollover->Running());
  EXPECT_FALSE(rollover->SetHovered(false, 0));
  EXPECT_EQ(rollover->FrameNumber(), 1);

  EXPECT_TRUE(animated->SetHovered(true, 0));
  EXPECT_TRUE(animated->Running());
  animated->AdvanceFrame(100, nullptr);
  EXPECT_EQ(animated->FrameNumber(), 2);
  // Leaving both stops play and rewinds to the first frame, so the image does not freeze in
  // mid-animation.
  EXPECT_FALSE(animated->SetHovered(false, 100));
  EXPECT_FALSE(animated->Running());
  EXPECT_EQ(animated->FrameNumber(), 1);
}

class GifDraw : public ::testing::Test {
 protected:
  // The drawing tests get their canvas from plat::Graphics(), so this has to run first. Tests that
  // only look at bitmaps do without the fixture.
  void SetUp() override { testing_support::InstallGraphics(); }
};

TEST_F(GifDraw, OnlyImagesDrawnSinceThePaintAdvance) {
  auto seen = Load(Animation(3, 10, 0));
  auto hidden = Load(Animation(3, 10, 0));
  ASSERT_TRUE(seen && hidden);
  plat::Bitmap target(20, 20);
  auto canvas = plat::Graphics().CreateCanvas(target);
  // The page is given bare pointers while the unique_ptrs stay the owners. Being declared after
  // the images, it is destroyed before them.
  TGifAnimations page;
  page.Add(seen.get());
  page.Add(hidden.get());
  // Adding an image a second time has no effect, so the list holds two entries.
  page.Add(seen.get());
  EXPECT_EQ(page.Images().size(), 2u);
  page.RestartAll(0);

  page.BeginPaint();
  // Drawing has to follow BeginPaint, which starts a new round of noting what is on view. The
  // hidden image is left out on purpose.
  seen->DrawFrame(*canvas, 4, 5, 6, 7);
  std::vector<plat::TRect> repaint;
  EXPECT_EQ(page.Tick(50, [&](const plat::TRect& r) { repaint.push_back(r); }), 0);
  // Tick returns how many images changed. Both frames are due at 100 ms, but only the drawn one
  // counts.
  EXPECT_EQ(page.Tick(100, [&](const plat::TRect& r) { repaint.push_back(r); }), 1);
  ASSERT_EQ(repaint.size(), 1u);
  // The area to repaint is where the image was last drawn, at its drawn size and not the frame's
  // own 1 x 1.
  EXPECT_EQ(repaint[0], plat::TRect::FromSize(4, 5, 6, 7));
  EXPECT_EQ(seen->FrameNumber(), 2);
  EXPECT_EQ(hidden->FrameNumber(), 1);

  // Not drawn in the next paint: it pauses.
  page.BeginPaint();
  EXPECT_EQ(page.Tick(1000, nullptr), 0);
  EXPECT_EQ(seen->FrameNumber(), 2);

  page.Remove(seen.get());
  EXPECT_EQ(page.Images().size(), 1u);
}

TEST_F(GifDraw, FrameScaledThroughItsMask) {
  // 2 x 1 frames: red + transparent, then transparent + green (over a
  // cleared first frame).
  Gif g;
  g.width = 2;
  g.globalColors = Palette;
  Frame first = Pic(0, 0, {"RM"});
  first.control = true;
  // M is index 7 of the palette, so magenta pixels become the transparent ones.
  first.transparent = 7;
  // Disposal 2 clears the first frame's area before the next is composed. Without it the red pixel
  // would show through the second frame's transparent left pixel.
  first.disposal = 2;
  Frame second = Pic(0, 0, {"MG"});
  second.control = true;
  second.transparent = 7;
  g.frames = {first, second};
  auto image = Load(Encode(g));
  ASSERT_TRUE(image);
  ASSERT_TRUE(image->HasTransparency());

  plat::Bitmap target(6, 2, 0xFFFFFFFF);
  auto canvas = plat::Graphics().CreateCanvas(target);
  // Each source pixel covers 2 x 2 here, giving "RR.." in both rows. The second frame is then
  // drawn unscaled at x = 4 and adds ".G" to the top row alone.
  image->DrawFrame(*canvas, 0, 0, 4, 2);  // twice as wide, twice as tall
  image->ShowFrame(2);
  image->DrawFrame(*canvas, 4, 0, 2, 1);
  // The white surface shows through the transparent pixels ('.').
  const std::string expected[2] = {"RR...G", "RR...."};
  for (int y = 0; y < 2; ++y) {
    std::string row;
    for (int x = 0; x < 6; ++x) {
      const plat::TColor c = target.ColorAt(x, y);
      // The palette's green is 0x00FF00, which is clLime. A blended colour becomes '?', so scaling
      // that smooths the edges would fail.
      row += c == plat::clRed ? 'R' : c == plat::clLime ? 'G' : c == plat::clWhite ? '.' : '?';
    }
    EXPECT_EQ(row, expected[y]) << "row " << y;
  }

  image->Shown = false;
  plat::Bitmap untouched(2, 1, 0xFFFFFFFF);
  auto other = plat::Graphics().CreateCanvas(untouched);
  image->DrawFrame(*other, 0, 0, 2, 1);
  // The second pixel is the one to check: frame 2 is showing and is green there, while its first
  // pixel is transparent and would stay white in any case.
  EXPECT_EQ(untouched.ColorAt(1, 0), plat::clWhite);
  // A hidden image paints nothing but still records where it would have been.
  EXPECT_EQ(image->LastDrawRect(), plat::TRect::FromSize(0, 0, 2, 1));
}

TEST_F(GifDraw, OpaqueGifDrawsEveryPixel) {
  Gif g;
  g.width = 2;
  g.globalColors = Palette;
  g.frames = {Pic(0, 0, {"BY"})};
  auto image = Load(Encode(g));
  ASSERT_TRUE(image);
  EXPECT_FALSE(image->HasTransparency());
  plat::Bitmap target(2, 1, 0xFFFFFFFF);
  auto canvas = plat::Graphics().CreateCanvas(target);
  image->DrawFrame(*canvas, 0, 0, 2, 1);
  EXPECT_EQ(target.ColorAt(0, 0), plat::clBlue);
  EXPECT_EQ(target.ColorAt(1, 0), plat::clYellow);
}

// A GIF of 2 x 1 pixels, and a first frame red with its second pixel
// transparent.
Gif TwoByOne() {
  Gif g;
  g.width = 2;
  g.height = 1;
  g.globalColors = Palette;
  return g;
}
Frame RedThenTransparent() {
  Frame first = Pic(0, 0, {"RM"});
  first.control = true;
  first.transparent = 7;
  return first;
}

TEST(GifStill, FirstFrameAndItsMask) {
  Gif g = TwoByOne();
  g.frames = {RedThenTransparent(), Pic(0, 0, {"GB"})};
  auto animated = Load(Encode(g));
  ASSERT_TRUE(animated);
  const plat::Bitmap& still = animated->StillFrameBitmap();
  // One frame's width, not the 4 pixels of the two-frame strip.
  EXPECT_EQ(still.Width(), 2);
  EXPECT_EQ(still.Height(), 1);
  EXPECT_EQ(still.ColorAt(0, 0), plat::clRed);
  const plat::MaskBitmap* mask = animated->StillFrameMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->Width(), 2);
  // White in the mask means transparent, black means the picture covers the pixel.
  EXPECT_FALSE(mask->IsWhite(0, 0));
  EXPECT_TRUE(mask->IsWhite(1, 0));
  EXPECT_EQ(&animated->StillFrameBitmap(), &still);  // made once

  g.frames = {Pic(0, 0, {"GB"})};
  auto opaque = Load(Encode(g));
  ASSERT_TRUE(opaque);
  EXPECT_EQ(opaque->StillFrameMask(), nullptr);
  EXPECT_EQ(opaque->StillFrameBitmap().ColorAt(1, 0), plat::clBlue);
}

// Handing the still picture over gives what StillFrameBitmap and
// StillFrameMask show, whether the GIF is still or animated, transparent or
// opaque, and whether another image shares its frames (which keeps them).
TEST(GifStill, TakenFrameIsTheStillFrame) {
  Gif g = TwoByOne();
  const Frame transparentFirst = RedThenTransparent();
  struct Case {
    std::string name;
    std::vector<Frame> frames;
  } cases[] = {{"still, transparent", {transparentFirst}},
               {"still, opaque", {Pic(0, 0, {"GB"})}},
               {"animated, transparent", {transparentFirst, Pic(0, 0, {"GB"})}},
               {"animated, opaque", {Pic(0, 0, {"GB"}), Pic(0, 0, {"RM"})}}};
  for (const Case& c : cases) {
    for (bool shared : {false, true}) {
      SCOPED_TRACE(c.name + (shared ? ", shared" : ", alone"));
      g.frames = c.frames;
      auto image = Load(Encode(g));
      // Taking the frame uses up the image, so the expected picture comes from a second load of
      // the same bytes.
      auto reference = Load(Encode(g));
      ASSERT_TRUE(image && reference);
      // The copy has to exist before the frame is taken, so that the strip is shared at that
      // moment.
      std::unique_ptr<TGIFImage> sharer = shared ? std::make_unique<TGIFImage>(*image) : nullptr;
      plat::Bitmap frame;
      std::unique_ptr<plat::MaskBitmap> mask;
      std::move(*image).TakeStillFrame(frame, mask);

      const plat::Bitmap& expected = reference->StillFrameBitmap();
      ASSERT_EQ(frame.Width(), expected.Width());
      ASSERT_EQ(frame.Height(), expected.Height());
      EXPECT_TRUE(frame.Pixels() == expected.Pixels());
      const plat::MaskBitmap* expectedMask = reference->StillFrameMask();
      // A mismatch ends the test here, which keeps the loop below from reading through a null
      // expectedMask.
      ASSERT_EQ(mask != nullptr, expectedMask != nullptr);
      for (int x = 0; mask && x < 2; ++x) EXPECT_EQ(mask->IsWhite(x, 0), expectedMask->IsWhite(x, 0));
      if (sharer) {
        // The sharer must still be able to make its own still picture after the other image gave
        // its away.
        EXPECT_TRUE(sharer->StillFrameBitmap().Pixels() == expected.Pixels());
        EXPECT_EQ(sharer->StillFrameMask() != nullptr, expectedMask != nullptr);
      }
    }
  }
}

TEST(GifFile, LoadsThroughTheDiscNameRules) {
  testing_support::TempDisc disc;
  const std::vector<uint8_t> bytes = Animation(3, 10, 0);
  disc.Write("Pics/Spin.GIF", std::string(bytes.begin(), bytes.end()));
  // The signature is right but no usable picture follows, so recognising the first bytes is not
  // enough to load.
  disc.Write("Pics/broken.gif", "GIF89a and nothing more");
  struct Row {
    std::string name;
    bool loads;
    bool still;
  } rows[] = {{"pics\\spin.gif", true, false},
              {"Pics/Spin.GIF", true, false},
              {"pics/broken.gif", false, true},
              {"pics/missing.gif", false, true}};
  for (const Row& r : rows) {
    // The flag starts as the opposite of what is expected, so the check fails if a path leaves it
    // unset. Failed loads must set it too, to true.
    bool still = !r.still;
    auto image = LoadGifFile(disc.Folder() + r.name, still);
    EXPECT_EQ(image != nullptr, r.loads) << r.name;
    EXPECT_EQ(still, r.still) << r.name;
  }
}

}  // namespace
