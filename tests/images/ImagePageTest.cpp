// Pictures in pages, seen through the layout dump and the rendered window:
// sizes from WIDTH and HEIGHT, floats, placeholders, link frames, clicks on
// linked pictures, the page background, and the shared cache reading each
// picture file once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "document/SectionList.h"
#include "images/ImageCache.h"
#include "images/ImageLoaders.h"
#include "platform/core/Files.h"
#include "tests/builder/PageHarness.h"
#include "tests/images/PictureTestSupport.h"
#include "tests/support/TempDisc.h"

using testing_support::JsonValue;
using testing_support::PageHarness;
using testing_support::TempDisc;

namespace {

// A disc with a few pictures of the corpus: a.bmp (127 x 64), b.png
// (32 x 32, basn2c08), c.jpg, and page files written by each test.
class ImagePage : public testing::Test {
 protected:
  void SetUp() override {
    Copy("bmp", "bmpsuite--g_rgb24.bmp", "a.bmp");
    Copy("png", "pngsuite--png_basn2c08.png", "b.png");
    Copy("jpeg", "pillow-tests--hopper_gray.jpg", "c.jpg");
    Copy("png", "pngsuite--png_tbbn3p08.png", "t.png");
  }
  void Copy(const char* folder, const char* file, const char* as) {
    disc_.Write(as, plat::ReadFileBytes(picture_test::Corpus(folder, file)));
  }
  // Opens a page of the disc, paints it and dumps it.
  JsonValue Open(const std::string& html, const std::string& name = "page.htm") {
    std::string path = disc_.Write(name, html);
    harness_.View().OpenDocument(path);
    return harness_.Dump();
  }
  static const JsonValue& Images(const JsonValue& dump, int block = 0) {
    int index = 0;
    for (const JsonValue& b : dump["blocks"].Items())
      if (b.Has("images") && b["images"].size() > 0 && index++ == block) return b["images"];
    throw std::runtime_error("no block with pictures");
  }
  // The first picture of the n-th block that has pictures.
  static const JsonValue& Picture(const JsonValue& dump, int n) { return Images(dump, n)[0]; }

  TempDisc disc_;
  PageHarness harness_;
};

struct SizeCase {
  const char* what;
  const char* tag;
  int width, height;
  bool broken;
};

TEST_F(ImagePage, ShownSizes) {
  const SizeCase cases[] = {
      {"natural size", "<img src=a.bmp>", 127, 64, false},
      {"width keeps the aspect", "<img src=a.bmp width=50>", 50, 25, false},
      {"height keeps the aspect", "<img src=a.bmp height=32>", 64, 32, false},
      {"both given: no aspect", "<img src=a.bmp width=10 height=90>", 10, 90, false},
      {"HEIGHT=0 counts as 1", "<img src=a.bmp height=0 width=5>", 5, 1, false},
      {"a PNG", "<img src=b.png>", 32, 32, false},
      {"name in other letter case", "<img src=A.BMP>", 127, 64, false},
      {"missing file: a box", "<img src=nothing.gif>", 24, 24, true},
      {"no SRC: a box", "<img>", 24, 24, true},
      {"missing with both sizes", "<img src=nothing.png width=40 height=30>", 40, 30, true},
      {"missing with a tiny asked size", "<img src=nothing.png width=8 height=8>", 8, 8, true},
      {"a picture that is not one", "<img src=page.htm>", 24, 24, true},
  };
  for (const SizeCase& c : cases) {
    JsonValue dump = Open(std::string("<p>") + c.tag + " text");
    const JsonValue& image = Images(dump)[0];
    EXPECT_EQ(image["width"].Int(), c.width) << c.what;
    EXPECT_EQ(image["height"].Int(), c.height) << c.what;
    EXPECT_EQ(image["broken"].Bool(), c.broken) << c.what;
    EXPECT_EQ(image["float"].Str(), "none") << c.what;
  }
}

TEST_F(ImagePage, WithPicturesOffEveryPictureIsABox) {
  harness_.View().SetViewImages(false);
  uint64_t before = PictureFileReads();
  JsonValue dump = Open("<p><img src=a.bmp> <img src=a.bmp width=40 height=30> <img src=b.png width=90>");
  const JsonValue& images = Images(dump);
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[0]["width"].Int(), 24);
  EXPECT_EQ(images[0]["height"].Int(), 24);
  EXPECT_EQ(images[1]["width"].Int(), 40);
  EXPECT_EQ(images[1]["height"].Int(), 30);
  // WIDTH alone does not size a box: without the picture there is no aspect.
  EXPECT_EQ(images[2]["width"].Int(), 24);
  EXPECT_EQ(images[2]["height"].Int(), 24);
  EXPECT_EQ(PictureFileReads(), before);
  // Switched on, the pictures are fetched and take their own sizes.
  harness_.View().SetViewImages(true);
  dump = harness_.Dump();
  EXPECT_EQ(Images(dump)[0]["width"].Int(), 127);
  EXPECT_EQ(Images(dump)[0]["height"].Int(), 64);
  EXPECT_EQ(Images(dump)[2]["width"].Int(), 90);
  EXPECT_EQ(Images(dump)[2]["height"].Int(), 90);
}

TEST_F(ImagePage, AltTextWidensTheBrokenBox) {
  JsonValue plain = Open("<img src=nothing.gif>");
  JsonValue withAlt = Open("<img src=nothing.gif alt=\"A rather long description\">");
  EXPECT_EQ(Images(withAlt)[0]["alt"].Str(), "A rather long description");
  EXPECT_GT(Images(withAlt)[0]["width"].Int(), Images(plain)[0]["width"].Int() + 60);
  EXPECT_EQ(Images(withAlt)[0]["height"].Int(), 24);
}

// The page names the picture in Windows-1252 (byte FC for the u with
// umlaut); the disc, as mounted on Linux, names it in UTF-8.
TEST_F(ImagePage, APictureNamedInThePagesCodePageIsFoundUnderItsUtf8Name) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows names files in its ANSI code page, the page's own: "
                  "there is no UTF-8 spelling to fall back on";
#endif
  Copy("bmp", "bmpsuite--g_rgb24.bmp", "Gr\xC3\xBC\xC3\x9F" "e.bmp");
  JsonValue dump = Open("<img src=\"Gr\xFC\xDF" "e.bmp\">");
  EXPECT_FALSE(Picture(dump, 0)["broken"].Bool());
  EXPECT_EQ(Picture(dump, 0)["width"].Int(), 127);
  // Without the fallback the name as written stays, and the picture is broken.
  JsonValue missing = Open("<img src=\"Gr\xFC\xDF" "ing.bmp\">");
  EXPECT_TRUE(Picture(missing, 0)["broken"].Bool());
}

TEST_F(ImagePage, PercentWidthFollowsTheColumn) {
  std::string page = "<img src=a.bmp width=100% height=10><br><img src=a.bmp width=50% height=40>";
  JsonValue dump = Open(page);
  long long full = Picture(dump, 0)["width"].Int();
  EXPECT_EQ(Picture(dump, 1)["width"].Int(), (full + 1) / 2);
  EXPECT_EQ(Picture(dump, 1)["height"].Int(), 40);
  harness_.System().Resize(harness_.Form(), 400, 400);
  JsonValue narrower = harness_.Dump();
  EXPECT_LT(Picture(narrower, 0)["width"].Int(), full);
  EXPECT_EQ(Picture(narrower, 1)["width"].Int(), (Picture(narrower, 0)["width"].Int() + 1) / 2);
}

TEST_F(ImagePage, FloatsStandAtTheSidesAndTextFlowsBeside) {
  JsonValue dump = Open("<img src=a.bmp align=left>beside the left picture");
  const JsonValue& block = testing_support::BlockWith(dump, "beside");
  const JsonValue& image = block["images"][0];
  EXPECT_EQ(image["float"].Str(), "left");
  long long pageLeft = dump["page"]["sideMargin"].Int();
  EXPECT_EQ(image["left"].Int(), pageLeft);
  // The text starts right of the picture and its side gap of 5.
  EXPECT_EQ(block["lines"][0]["left"].Int(), pageLeft + 127 + 5);

  // A picture of the full column width shows where the column ends.
  dump = Open("<img src=a.bmp width=100% height=5><br><img src=a.bmp align=right hspace=0>beside");
  long long columnRight = Picture(dump, 0)["left"].Int() + Picture(dump, 0)["width"].Int();
  EXPECT_EQ(Picture(dump, 1)["float"].Str(), "right");
  EXPECT_EQ(Picture(dump, 1)["left"].Int() + 127, columnRight);
}

TEST_F(ImagePage, LinkedPicturesHaveAFrameInTheLinkColourUnlessBorderIsZero) {
  JsonValue dump = Open("<body bgcolor=white link=#FF0000>x<a href=next.htm><img src=b.png></a> "
                        "<a href=b.htm><img src=b.png border=0></a> <img src=b.png border=5>");
  plat::Bitmap window = harness_.System().RenderFresh(harness_.Form());
  const JsonValue& images = Images(dump);
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[0]["link"].Str(), "next.htm");
  EXPECT_EQ(images[1]["link"].Str(), "b.htm");
  EXPECT_EQ(images[2]["link"].Str(), "");
  // All three stand on one baseline; the frame adds a pixel below the
  // picture, so the framed one stands a pixel higher.
  EXPECT_EQ(images[0]["top"].Int() + 1, images[1]["top"].Int());
  EXPECT_EQ(images[1]["top"].Int(), images[2]["top"].Int());
  const JsonValue& panel = dump["page"]["panel"];
  auto at = [&](const JsonValue& image, int dx, int dy) {
    return window.Pixel(int(panel["left"].Int() + image["left"].Int()) + dx,
                        int(panel["top"].Int() + image["top"].Int()) + dy);
  };
  EXPECT_EQ(at(images[0], -1, -1), 0xFFFF0000u);
  EXPECT_EQ(at(images[0], 32, 10), 0xFFFF0000u);
  EXPECT_EQ(at(images[1], -1, 10), 0xFFFFFFFFu);
  EXPECT_EQ(at(images[2], -1, 10), 0xFFFFFFFFu);
}

// Text after a picture in the line is drawn on the same baseline as text
// before it (drawing a picture leaves the surface's text settings alone).
TEST_F(ImagePage, TextAfterAPictureKeepsItsBaseline) {
  for (const char* tag : {"<img src=b.png width=3 height=3>", "<img src=nothing.png alt=x>",
                          "<a href=x><img src=b.png width=3 height=3></a>"}) {
    JsonValue dump = Open(std::string("<body bgcolor=white text=black><p>HHH ") + tag + " HHH");
    plat::Bitmap window = harness_.System().RenderFresh(harness_.Form());
    const JsonValue& line = testing_support::BlockWith(dump, "HHH")["lines"][0];
    const JsonValue& image = Images(dump)[0];
    const JsonValue& panel = dump["page"]["panel"];
    int imageLeft = int(panel["left"].Int() + image["left"].Int());
    int imageRight = imageLeft + int(image["width"].Int()) + 2;
    int lineLeft = int(panel["left"].Int() + line["left"].Int());
    int lineEnd = lineLeft + int(line["width"].Int());
    // The lowest row with black pixels left and right of the picture.
    auto lowest = [&](int from, int to) {
      int found = -1;
      for (int y = 0; y < window.Height(); ++y)
        for (int x = from; x < to; ++x)
          if (window.Pixel(x, y) == 0xFF000000u) found = y;
      return found;
    };
    int before = lowest(lineLeft, imageLeft - 1), after = lowest(imageRight, lineEnd);
    EXPECT_GT(before, 0) << tag;
    EXPECT_EQ(before, after) << tag;
  }
}

TEST_F(ImagePage, ClickingALinkedPictureFollowsItsLink) {
  struct Case {
    const char* what;
    const char* page;
    std::string address;  // "" for no link at all
  } cases[] = {
      {"framed", "<a href=next.htm><img src=b.png></a>", "next.htm"},
      {"unframed", "<a href=next.htm><img src=b.png border=0></a>", "next.htm"},
      {"server map: the click position", "<a href=map.htm><img src=b.png ismap border=0></a>",
       "map.htm?16,16"},
      {"floating", "<a href=f.htm><img src=b.png align=right></a>text", "f.htm"},
      {"unlinked", "<img src=b.png>", ""},
  };
  for (const Case& c : cases) {
    std::string clicked = "(none)";
    harness_.View().OnHotSpotClick = [&](TPageView*, const std::string& src, bool& handled) {
      clicked = src;
      handled = true;
    };
    JsonValue dump = Open(c.page);
    const JsonValue& image = Images(dump)[0];
    const JsonValue& panel = dump["page"]["panel"];
    int x = int(panel["left"].Int() + image["left"].Int() + 16);
    int y = int(panel["top"].Int() + image["top"].Int() + 16 - dump["page"]["scrollY"].Int());
    harness_.System().Advance(2000);
    harness_.System().Click(harness_.Form(), x, y);
    EXPECT_EQ(clicked, c.address.empty() ? "(none)" : c.address) << c.what;
  }
}

TEST_F(ImagePage, BackgroundPictureIsTiledOnThePanelGrid) {
  std::string filler;
  for (int i = 0; i < 80; ++i) filler += "<p>line " + std::to_string(i);
  JsonValue dump = Open("<body background=b.png>" + filler);
  EXPECT_EQ(dump["page"]["background_image"].Str(), disc_.Path("b.png"));
  auto tile = LoadPictureFile(disc_.Path("b.png"), true);
  ASSERT_TRUE(tile);
  const JsonValue& panel = dump["page"]["panel"];
  int px = int(panel["left"].Int()), py = int(panel["top"].Int());
  // Points of the panel between text margin and text: left of the side margin.
  auto check = [&](const plat::Bitmap& window) {
    for (int y : {0, 5, 31, 32, 77, 150})
      for (int x : {0, 3, 7})
        EXPECT_EQ(window.Pixel(px + x, py + y), tile->Pixel(x % 32, y % 32)) << x << "," << y;
  };
  check(harness_.System().RenderFresh(harness_.Form()));
  // Scrolling moves the text, not the background.
  harness_.View().ScrollToY(45);
  check(harness_.System().RenderFresh(harness_.Form()));
}

TEST_F(ImagePage, ARepeatedPictureIsReadOnceAndAgainNotAtAll) {
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "<img src=c.jpg width=10> <img src=\" C.JPG \" width=10>";
  uint64_t before = PictureFileReads();
  JsonValue dump = Open("<p>" + twenty, "one.htm");
  EXPECT_EQ(PictureFileReads() - before, 1u);
  EXPECT_EQ(Images(dump).size(), 40u);
  TBitmapItem* item = ImageCache().Find(TSectionList::ImageCacheKey(disc_.Path("c.jpg")));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->Users, 40);

  // Another page with the same picture: no file is read.
  Open("<p>again <img src=c.jpg>", "two.htm");
  EXPECT_EQ(PictureFileReads() - before, 1u);
  EXPECT_EQ(item->Users, 1);
  // A page without it: no user left, but the entry stays within the age limit.
  Open("<p>none", "three.htm");
  EXPECT_EQ(item->Users, 0);
  Open("<p>back <img src=c.jpg>", "two.htm");
  EXPECT_EQ(PictureFileReads() - before, 1u);
}

TEST_F(ImagePage, HostAnswersImageRequests) {
  std::string bmp = plat::ReadFileBytes(disc_.Path("a.bmp"));
  std::vector<std::string> asked;
  TMemoryStream picture{bmp};
  TMemoryStream empty;
  harness_.View().OnImageRequest = [&](TPageView*, const std::string& src, TMemoryStream*& stream) {
    asked.push_back(src);
    stream = src == "host-a" ? &picture : src == "later" ? TPageView::WaitStream()
             : src == "empty"  ? &empty
                               : nullptr;
  };
  JsonValue dump = Open("<p><img src=host-a> <img src=later> <img src=empty> <img src=later>",
                        "host.htm");
  harness_.View().OnImageRequest = nullptr;
  const JsonValue& images = Images(dump);
  ASSERT_EQ(images.size(), 4u);
  // Names go to the host as the page wrote them.
  EXPECT_EQ(images[0]["src"].Str(), "host-a");
  EXPECT_EQ(images[0]["width"].Int(), 127);
  EXPECT_FALSE(images[0]["broken"].Bool());
  // A picture to come later shows the pending box, and is asked for once.
  EXPECT_EQ(images[1]["width"].Int(), 24);
  EXPECT_FALSE(images[1]["broken"].Bool());
  EXPECT_TRUE(images[2]["broken"].Bool());
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "later"), 1);
}

TEST_F(ImagePage, AgeLimitZeroFreesAnUnusedPictureWithTheNextPage) {
  harness_.View().SetImageCacheCount(0);
  uint64_t before = PictureFileReads();
  Open("<img src=b.png>", "one.htm");
  std::string key = TSectionList::ImageCacheKey(disc_.Path("b.png"));
  EXPECT_TRUE(ImageCache().Find(key));
  Open("<p>no pictures", "two.htm");
  EXPECT_FALSE(ImageCache().Find(key));
  Open("<img src=b.png>", "one.htm");
  EXPECT_EQ(PictureFileReads() - before, 2u);
  harness_.View().SetImageCacheCount(5);
}

// A picture whose WIDTH and HEIGHT the tag gives needs nothing from its file
// to be laid out: it is read when the window first shows it. One sized by
// its file is read by the layout, wherever it stands.
TEST_F(ImagePage, APictureSizedByItsTagIsReadWhenTheWindowFirstShowsIt) {
  std::string filler;
  for (int i = 0; i < 60; ++i) filler += "<p>line " + std::to_string(i);
  std::string page = "<p><img src=a.bmp width=40 height=30>" + filler +
                     "<p><img src=c.jpg width=30 height=20> <img src=b.png>";
  std::string jpeg = TSectionList::ImageCacheKey(disc_.Path("c.jpg"));
  uint64_t before = PictureFileReads();
  harness_.View().OpenDocument(disc_.Write("long.htm", page));
  harness_.System().Render(harness_.Form());
  EXPECT_EQ(PictureFileReads() - before, 2u) << "a.bmp in view, b.png for its size";
  EXPECT_FALSE(ImageCache().Find(jpeg));

  // Scrolled to, it is read once and drawn at its asked size.
  harness_.View().ScrollToY(1 << 20);
  JsonValue dump = harness_.Dump();
  EXPECT_EQ(PictureFileReads() - before, 3u);
  ASSERT_TRUE(ImageCache().Find(jpeg));
  const JsonValue& jpegShown = Images(dump, 1)[0];
  EXPECT_EQ(jpegShown["width"].Int(), 30);
  EXPECT_EQ(jpegShown["height"].Int(), 20);
  EXPECT_FALSE(jpegShown["broken"].Bool());
  harness_.View().ScrollToY(0);
  harness_.Dump();
  EXPECT_EQ(PictureFileReads() - before, 3u);
}

TEST_F(ImagePage, PngTransparencyShowsThePageColour) {
  // t.png declares a transparent palette colour (tRNS): the page colour
  // shows through exactly the pixels of that colour.
  Open("<body bgcolor=#00FF00><img src=t.png>");
  plat::Bitmap window = harness_.System().RenderFresh(harness_.Form());
  JsonValue dump = harness_.Dump();
  const JsonValue& image = Images(dump)[0];
  const JsonValue& panel = dump["page"]["panel"];
  auto picture = LoadPictureFile(disc_.Path("t.png"), true);
  TTransparency kind = trOpaque;
  std::unique_ptr<plat::MaskBitmap> mask;
  auto masked = LoadImageFile(disc_.Path("t.png"), kind, mask);
  ASSERT_TRUE(picture && masked && mask);
  int transparent = 0, opaque = 0;
  for (int y = 0; y < picture->Height(); ++y)
    for (int x = 0; x < picture->Width(); ++x) {
      uint32_t shown = window.Pixel(int(panel["left"].Int() + image["left"].Int()) + x,
                                    int(panel["top"].Int() + image["top"].Int()) + y);
      if (mask->IsWhite(x, y)) {
        EXPECT_EQ(shown, 0xFF00FF00u) << x << "," << y;
        ++transparent;
      } else {
        EXPECT_EQ(shown, picture->Pixel(x, y)) << x << "," << y;
        ++opaque;
      }
    }
  EXPECT_GT(transparent, 0);
  EXPECT_GT(opaque, 0);
}

// Paints the window in bands of each height and counts the band rows that
// differ from the window painted whole.
void ExpectBandsMatchTheWholeWindow(PageHarness& harness, std::initializer_list<int> heights) {
  const plat::Bitmap whole = harness.System().RenderFresh(harness.Form());
  for (int rows : heights) {
    if (rows <= 0) rows = whole.Height() - rows;  // 0: the window; -50: taller than it
    SCOPED_TRACE("bands of " + std::to_string(rows));
    int next = 0, differ = 0;
    bool done = harness.System().RenderBands(
        harness.Form(), rows, [&](const plat::Bitmap& band, int top, int used) {
          EXPECT_EQ(top, next);
          EXPECT_EQ(band.Width(), whole.Width());
          for (int y = 0; y < used; ++y)
            if (!std::equal(band.Row(y), band.Row(y) + band.Width(), whole.Row(top + y))) ++differ;
          next = top + used;
          return true;
        });
    EXPECT_TRUE(done);
    EXPECT_EQ(next, whole.Height());
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace

// tolvane-render paints its picture a band of rows at a time: each band
// must hold exactly the rows of the window painted whole, whatever the band
// height, with pictures, the tiled background, frames and form controls
// cut across band edges, and after a scroll.
TEST_F(ImagePage, PaintedInBandsTheWindowIsTheSame) {
  std::string filler;
  for (int i = 0; i < 30; ++i) filler += "<p>line " + std::to_string(i) + " <i>with</i> <b>text</b>";
  Open("<body background=b.png link=#FF0000><h1>Bands</h1>"
       "<img src=a.bmp align=left><a href=x.htm><img src=t.png border=3></a> "
       "<img src=c.jpg width=77 height=53>"
       "<table border=2 cellpadding=4><tr><td>cell<td bgcolor=#80FF80>green</table><hr>"
       "<form><input name=a value=typed><select name=s><option>one<option>two</select>"
       "<textarea rows=3 cols=20>a\nb</textarea><input type=submit></form><ul><li>item</ul>" +
       filler);
  for (int scroll : {0, 37}) {
    SCOPED_TRACE("scrolled to " + std::to_string(scroll));
    harness_.View().ScrollToY(scroll);
    ExpectBandsMatchTheWholeWindow(harness_, {1, 7, 64, 0, -50});
  }
  // A sink that refuses ends the painting.
  int bands = 0;
  EXPECT_FALSE(harness_.System().RenderBands(harness_.Form(), 10, [&](const plat::Bitmap&, int, int) {
    ++bands;
    return false;
  }));
  EXPECT_EQ(bands, 1);
}

// A long page is painted from near the first block that reaches into the
// band: a picture floating beside hundreds of short blocks, a floating table
// below its gap and rules between them are drawn in every band they cross,
// as in the window painted whole.
TEST_F(ImagePage, PaintedInBandsALongPageDrawsWhatReachesInFromAbove) {
  std::string page = "<body><img src=a.bmp align=left width=60 height=700>";
  for (int i = 0; i < 300; ++i) {
    page += "<p>line " + std::to_string(i);
    if (i % 40 == 7) page += "<hr>";
    if (i == 120) page += "<table align=right vspace=25 border=1 height=260><tr><td>float</table>";
  }
  Open(page);
  ASSERT_GT(harness_.View().Document().Count(), 64);
  for (int scroll : {0, 300, 1900, 2400}) {
    SCOPED_TRACE("scrolled to " + std::to_string(scroll));
    harness_.View().ScrollToY(scroll);
    ExpectBandsMatchTheWholeWindow(harness_, {1, 16, 100});
  }
}
