// Animated GIFs in pages, driven by the headless toolkit's virtual clock:
// frames move on with time only where the window drew them, ACTIVE pictures
// play or change only under the mouse, a GIF used many times is read once
// and plays in each place on its own, pictures in table cells get their
// places in the dump, and tolvane-render --time draws the frame of a moment.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "document/SectionList.h"
#include "images/ImageCache.h"
#include "images/ImageLoaders.h"
#include "platform/core/Files.h"
#include "tests/builder/PageHarness.h"
#include "tests/support/GifWriter.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDisc.h"

using testing_support::JsonValue;
using testing_support::PageHarness;
using testing_support::TempDisc;

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;

// A 20 x 20 GIF whose frames are solid red, green, blue (indices 0, 1, 2),
// each lasting delay hundredths; loop as the NETSCAPE count (-1: none).
std::string SolidFramesGif(int frames, int delay, int loop) {
  gif_test::Gif gif;
  gif.width = gif.height = 20;
  gif.globalColors = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  gif.loop = loop;
  for (int i = 0; i < frames; ++i) {
    gif_test::Frame frame = gif_test::Solid(0, 0, 20, 20, static_cast<uint8_t>(i % 3));
    frame.control = true;
    frame.delay = delay;
    gif.frames.push_back(frame);
  }
  std::vector<uint8_t> bytes = gif_test::Encode(gif);
  return std::string(bytes.begin(), bytes.end());
}

std::string Filler(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "<p>line " + std::to_string(i);
  return text;
}

class AnimatedPage : public testing::Test {
 protected:
  void SetUp() override {
    disc_.Write("roll.gif", SolidFramesGif(2, 10, 0));
    disc_.Write("run.gif", SolidFramesGif(3, 10, 0));    // 100 ms a frame, for ever
    disc_.Write("once.gif", SolidFramesGif(3, 10, -1));  // one pass, then stays
    disc_.Write("still.gif", SolidFramesGif(1, 0, -1));
  }
  JsonValue Open(const std::string& html, const std::string& name = "page.htm") {
    harness_.View().OpenDocument(disc_.Write(name, html));
    return harness_.Dump();
  }
  // Every picture of the dump in page order, table cells included.
  static void Collect(const JsonValue& blocks, std::vector<const JsonValue*>& out) {
    for (const JsonValue& block : blocks.Items()) {
      if (block.Has("images"))
        for (const JsonValue& image : block["images"].Items()) out.push_back(&image);
      if (block.Has("rows"))
        for (const JsonValue& row : block["rows"].Items())
          for (const JsonValue& cell : row.Items()) Collect(cell["blocks"], out);
    }
  }
  static std::vector<const JsonValue*> Pictures(const JsonValue& dump) {
    std::vector<const JsonValue*> out;
    Collect(dump["blocks"], out);
    return out;
  }
  // The window point at (dx, dy) inside a picture of the dump.
  static plat::TPoint At(const JsonValue& dump, const JsonValue& image, int dx = 10, int dy = 10) {
    const JsonValue& panel = dump["page"]["panel"];
    return {int(panel["left"].Int() + image["left"].Int()) + dx,
            int(panel["top"].Int() + image["top"].Int() - dump["page"]["scrollY"].Int()) + dy};
  }
  // The window as the screen shows it now (invalid parts repainted).
  uint32_t ShownPixel(plat::TPoint p) {
    return harness_.System().Render(harness_.Form()).Pixel(p.X, p.Y);
  }
  void PassTime(int ms) { harness_.System().AdvanceShowing(harness_.Form(), ms); }

  TempDisc disc_;
  PageHarness harness_;
};

TEST_F(AnimatedPage, FramesMoveOnWithTime) {
  struct Case {
    const char* what;
    const char* src;
    int frames;
    int ms;  // virtual time after the page is shown
    int frame;
    uint32_t pixel;
  } cases[] = {
      {"a still GIF is a plain picture", "still.gif", 1, 500, 1, kRed},
      {"before the first delay", "run.gif", 3, 90, 1, kRed},
      {"after one delay", "run.gif", 3, 100, 2, kGreen},
      {"after two", "run.gif", 3, 200, 3, kBlue},
      {"for ever: round again", "run.gif", 3, 300, 1, kRed},
      {"no loop count: one pass", "once.gif", 3, 200, 3, kBlue},
      {"no loop count: the last frame stays", "once.gif", 3, 1000, 3, kBlue},
  };
  for (const Case& c : cases) {
    JsonValue dump = Open(std::string("<p><img src=") + c.src + "> text");
    std::vector<const JsonValue*> images = Pictures(dump);
    ASSERT_EQ(images.size(), 1u) << c.what;
    EXPECT_EQ((*images[0])["frames"].Int(), c.frames) << c.what;
    EXPECT_EQ((*images[0])["frame"].Int(), 1) << c.what;
    PassTime(c.ms);
    EXPECT_EQ(ShownPixel(At(dump, *images[0])), c.pixel) << c.what;
    EXPECT_EQ((*Pictures(harness_.Dump())[0])["frame"].Int(), c.frame) << c.what;
  }
}

// The same GIF twice: each place plays its own frames, and the one below
// the window is never drawn, so it waits on its first frame.
TEST_F(AnimatedPage, OnlyPicturesInViewMoveOnAndEachPlaysOnItsOwn) {
  JsonValue dump = Open("<p><img src=run.gif>" + Filler(60) + "<p><img src=run.gif>");
  std::vector<const JsonValue*> images = Pictures(dump);
  ASSERT_EQ(images.size(), 2u);
  PassTime(100);
  dump = harness_.Dump();
  images = Pictures(dump);
  EXPECT_EQ((*images[0])["frame"].Int(), 2);
  EXPECT_EQ((*images[1])["frame"].Int(), 1);
  // Scrolled into view, the second starts from where it waited.
  harness_.View().ScrollToY(int(dump["page"]["height"].Int()));
  PassTime(100);
  dump = harness_.Dump();
  images = Pictures(dump);
  EXPECT_EQ((*images[0])["frame"].Int(), 2);
  EXPECT_EQ((*images[1])["frame"].Int(), 2);
  EXPECT_EQ(ShownPixel(At(dump, *images[1])), kGreen);
}

// A GIF whose size the tag gives is read only when first drawn, long after
// the layout started the page's animations: it too plays from its first
// frame from then on.
TEST_F(AnimatedPage, AGifReadWhenFirstDrawnPlaysFromItsFirstFrame) {
  harness_.View().OpenDocument(
      disc_.Write("late.htm", Filler(60) + "<p><img src=run.gif width=20 height=20>"));
  harness_.System().Render(harness_.Form());
  PassTime(1050);
  harness_.View().ScrollToY(1 << 20);
  JsonValue dump = harness_.Dump();
  ASSERT_EQ(Pictures(dump).size(), 1u);
  EXPECT_EQ((*Pictures(dump)[0])["frame"].Int(), 1);
  EXPECT_EQ(ShownPixel(At(dump, *Pictures(dump)[0])), kRed);
  PassTime(100);
  dump = harness_.Dump();
  EXPECT_EQ((*Pictures(dump)[0])["frame"].Int(), 2);
  EXPECT_EQ(ShownPixel(At(dump, *Pictures(dump)[0])), kGreen);
}

TEST_F(AnimatedPage, ActivePicturesChangeOrPlayOnlyUnderTheMouse) {
  struct Case {
    const char* what;
    const char* src;
    int idleFrame;      // after 500 ms without the mouse
    int hoveredFrame;   // after the mouse came and 100 ms passed
    uint32_t hoveredPixel;
  } cases[] = {
      {"two frames: the second under the mouse", "roll.gif", 1, 2, kGreen},
      {"three frames: played under the mouse", "run.gif", 1, 2, kGreen},
  };
  for (const Case& c : cases) {
    JsonValue dump = Open(std::string("<p><img src=") + c.src + " active> <p>away");
    const JsonValue& image = *Pictures(dump)[0];
    plat::TPoint over = At(dump, image);
    PassTime(500);
    EXPECT_EQ((*Pictures(harness_.Dump())[0])["frame"].Int(), c.idleFrame) << c.what;
    EXPECT_EQ(ShownPixel(over), kRed) << c.what;

    harness_.System().MouseMove(harness_.Form(), over.X, over.Y);
    PassTime(100);
    EXPECT_EQ((*Pictures(harness_.Dump())[0])["frame"].Int(), c.hoveredFrame) << c.what;
    EXPECT_EQ(ShownPixel(over), c.hoveredPixel) << c.what;

    // The mouse leaves the picture: back to the first frame, and it stays.
    plat::TPoint away = At(dump, image, 10, 60);
    harness_.System().MouseMove(harness_.Form(), away.X, away.Y);
    PassTime(300);
    EXPECT_EQ((*Pictures(harness_.Dump())[0])["frame"].Int(), 1) << c.what;
    EXPECT_EQ(ShownPixel(over), kRed) << c.what;
  }
}

TEST_F(AnimatedPage, ARepeatedGifIsReadOnceAndEachUseHoldsTheEntry) {
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "<img src=run.gif> ";
  uint64_t before = PictureFileReads();
  JsonValue dump = Open("<p>" + twenty, "one.htm");
  EXPECT_EQ(PictureFileReads() - before, 1u);
  std::vector<const JsonValue*> images = Pictures(dump);
  ASSERT_EQ(images.size(), 20u);
  for (const JsonValue* image : images) EXPECT_EQ((*image)["frames"].Int(), 3);
  TBitmapItem* item = ImageCache().Find(TSectionList::ImageCacheKey(disc_.Path("run.gif")));
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->CachedGif);
  EXPECT_EQ(item->Users, 20);
  // All twenty are in view and play together.
  PassTime(100);
  dump = harness_.Dump();
  for (const JsonValue* image : Pictures(dump)) EXPECT_EQ((*image)["frame"].Int(), 2);

  // The next page takes it from the cache and starts it from its first frame.
  dump = Open("<p>again <img src=run.gif>", "two.htm");
  EXPECT_EQ(PictureFileReads() - before, 1u);
  EXPECT_EQ(item->Users, 1);
  EXPECT_EQ((*Pictures(dump)[0])["frame"].Int(), 1);
  PassTime(100);
  EXPECT_EQ((*Pictures(harness_.Dump())[0])["frame"].Int(), 2);
  Open("<p>none", "three.htm");
  EXPECT_EQ(item->Users, 0);
}

// A page background named by an animated GIF shows its first frame tiled.
TEST_F(AnimatedPage, AnAnimatedBackgroundShowsItsFirstFrame) {
  JsonValue dump = Open("<body background=run.gif>" + Filler(3));
  EXPECT_EQ(dump["page"]["background_image"].Str(), disc_.Path("run.gif"));
  const JsonValue& panel = dump["page"]["panel"];
  plat::Bitmap window = harness_.System().RenderFresh(harness_.Form());
  EXPECT_EQ(window.Pixel(int(panel["left"].Int()) + 2, int(panel["top"].Int()) + 25), kRed);
}

// Pictures in table cells, also below the window and in nested tables, get
// their places: the cell's content box corner (cell padding 4).
TEST_F(AnimatedPage, PicturesInTableCellsStandInTheirCells) {
  struct Case {
    const char* what;
    std::string page;
  } cases[] = {
      {"a cell in view", "<table cellpadding=4><tr><td><img src=run.gif></td></tr></table>"},
      {"a cell below the window",
       Filler(60) + "<table cellpadding=4><tr><td>x</td><td><img src=run.gif></td></tr></table>"},
      {"a nested table below the window",
       Filler(60) + "<table><tr><td><table cellpadding=4><tr><td><img src=still.gif>"
                    "</td></tr></table></td></tr></table>"},
  };
  for (const Case& c : cases) {
    JsonValue dump = Open(c.page);
    // The innermost cell that holds the picture.
    const JsonValue* found = nullptr;
    std::function<void(const JsonValue&)> search = [&](const JsonValue& blocks) {
      for (const JsonValue& block : blocks.Items()) {
        if (!block.Has("rows")) continue;
        for (const JsonValue& row : block["rows"].Items())
          for (const JsonValue& cell : row.Items()) {
            for (const JsonValue& inner : cell["blocks"].Items())
              if (inner.Has("images") && inner["images"].size() > 0) found = &cell;
            search(cell["blocks"]);
          }
      }
    };
    search(dump["blocks"]);
    ASSERT_TRUE(found) << c.what;
    std::vector<const JsonValue*> images = Pictures(dump);
    ASSERT_EQ(images.size(), 1u) << c.what;
    const JsonValue& image = *images[0];
    EXPECT_EQ(image["left"].Int(), (*found)["left"].Int() + 4) << c.what;
    EXPECT_EQ(image["top"].Int(), (*found)["top"].Int() + 4) << c.what;
    EXPECT_EQ(image["width"].Int(), 20) << c.what;
  }
}

using testing_support::RenderProgram;

TEST_F(AnimatedPage, RenderDrawsTheFrameOfTheMomentAsked) {
  if (!std::filesystem::exists(RenderProgram()))
    GTEST_SKIP() << RenderProgram() << " is not built (build the tolvane-render target)";
  std::string page = disc_.Write("tolv.htm", "<body bgcolor=white><img src=run.gif>");
  struct Case {
    const char* time;
    uint32_t pixel;
  } cases[] = {{"0", kRed}, {"50", kRed}, {"150", kGreen}, {"250", kBlue}, {"1110", kBlue}};
  for (const Case& c : cases) {
    std::string png = disc_.Path(std::string("at") + c.time + ".png");
    // Built by appends: GCC 12 at -O3 mistakes a chain of + for an
    // overlapping copy.
    std::string command = testing_support::ShellWord(RenderProgram());
    command.append(" ").append(testing_support::ShellWord(page)).append(" --size 300x200 --time ");
    command.append(c.time).append(" --png ").append(testing_support::ShellWord(png));
    command.append(" --json ").append(testing_support::ShellWord(png + ".json"));
    int status = -1;
    testing_support::RunCapturing(command, status);
    ASSERT_EQ(status, 0) << command;
    JsonValue shown = JsonValue::Parse(plat::ReadFileBytes(png + ".json"));
    std::vector<const JsonValue*> images = Pictures(shown);
    ASSERT_EQ(images.size(), 1u);
    auto window = LoadPictureFile(png, false);
    ASSERT_TRUE(window) << png;
    plat::TPoint p = At(shown, *images[0]);
    EXPECT_EQ(window->Pixel(p.X, p.Y), c.pixel) << "--time " << c.time;
  }
  // Bad times are refused.
  for (const char* bad : {"-5", "abc", "99999999"}) {
    std::string command = testing_support::ShellWord(RenderProgram());
    command.append(" ").append(testing_support::ShellWord(page)).append(" --time ").append(bad);
    command.append(" --png ").append(testing_support::NullFile());
    command.append(testing_support::DiscardErrors());
    int status = 0;
    testing_support::RunCapturing(command, status);
    EXPECT_NE(status, 0) << bad;
  }
}

}  // namespace
