// Client-side image maps: how COORDS are read, which link a click on a
// picture's areas starts (first area wins, link-less areas shadow), the
// areas in the layout dump, and hostile maps staying bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "images/MapItem.h"
#include "tests/builder/PageHarness.h"

using testing_support::JsonValue;
using testing_support::PageHarness;

namespace {

// One COORDS text and the numbers expected from it, in order.
struct CoordsCase {
  const char* what;
  const char* text;
  std::vector<int> numbers;
};

// Pins down how the text is cut into pieces and what becomes of a piece that is no number. Such a
// piece stays in the list as 0 instead of being dropped, so the numbers after it keep their
// places: "12px,5" gives 0 and 5.
TEST(MapCoords, ReadAsPagesWriteThem) {
  // Commas and blanks part the pieces, and a run of them counts as one, but an empty first piece
  // ends the reading with no numbers. Control characters are dropped at the ends, while a tab
  // between digits spoils its piece: "10\t20,5" gives 0 and 5. Hexadecimal may fill all 32 bits,
  // so $FFFFFFFF is -1, whereas the decimal 2147483648 is one past the largest int and gives 0. An
  // overlong piece gives 0 even when its value, here 1234 behind a run of zeros, would fit.
  const CoordsCase cases[] = {
      {"commas", "10,20,30,40", {10, 20, 30, 40}},
      {"blanks", "10 20 30 40", {10, 20, 30, 40}},
      {"blanks around commas", "10 , 20 ,30, 40", {10, 20, 30, 40}},
      {"surrounding control characters", "\t 10,20 \r\n", {10, 20}},
      {"doubled commas", "10,,20", {10, 20}},
      {"a unit makes a piece no number", "12px,5", {0, 5}},
      {"percent is no number", "50%,5", {0, 5}},
      {"negative", "-7,+3", {-7, 3}},
      {"hexadecimal", "$1F,$ff", {31, 255}},
      {"hexadecimal of all 32 bits", "$FFFFFFFF", {-1}},
      {"beyond 32 bits", "2147483648,1", {0, 1}},
      {"lowest 32-bit number", "-2147483648", {-2147483648}},
      {"a piece longer than 20 characters", "000000000000000000001234", {0}},
      {"leading comma: an empty first piece", ",10,20", {}},
      {"empty", "", {}},
      {"only blanks", "   ", {}},
      {"tab inside a piece", "10\t20,5", {0, 5}},
  };
  for (const CoordsCase& c : cases) EXPECT_EQ(ReadMapCoords(c.text), c.numbers) << c.what;
}

// 301 numbers are 150 x, y pairs and one over. The number at index i of the text is i % 500, so
// finding 300 at index 300 shows that the kept numbers are the first ones, with none skipped.
TEST(MapCoords, StopAfter301Numbers) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += std::to_string(i % 500) + ",";
  std::vector<int> numbers = ReadMapCoords(text);
  ASSERT_EQ(numbers.size(), 301u);
  EXPECT_EQ(numbers[300], 300);
}

// A page whose picture (200 x 100, unlinked, no file: the box keeps the
// asked size) uses map "m"; the point is relative to the picture.
class ImageMapPage : public testing::Test {
 protected:
  JsonValue Show(const std::string& html) { return harness_.Show(html); }
  // Looks through the page's top-level blocks, not into table cells. The result points into the
  // dump, so the dump must be kept in a variable for as long as the picture is used. A page
  // without a picture throws, which fails the test instead of letting it go on with nothing.
  static const JsonValue& FirstImage(const JsonValue& dump) {
    for (const JsonValue& b : dump["blocks"].Items())
      if (b.Has("images") && b["images"].size() > 0) return b["images"][0];
    throw std::runtime_error("no picture in the page");
  }
  // Clicks the picture at (x, y) of the picture; the address the viewer
  // reported, or "(none)".
  std::string ClickAt(const JsonValue& dump, int x, int y) {
    // Stays as it is when the view reports no click, which is how the cases write "no link".
    std::string clicked = "(none)";
    harness_.View().OnHotSpotClick = [&](TPageView*, const std::string& src, bool& handled) {
      clicked = src;
      handled = true;
    };
    const JsonValue& image = FirstImage(dump);
    const JsonValue& panel = dump["page"]["panel"];
    // The dump gives the picture's place within the page, while a click needs a point of the
    // window: the panel's corner is added and the scrolled distance taken off. With the panel at
    // top 30, the picture at top 8, no scrolling and y 25, the click goes to 63.
    int fx = int(panel["left"].Int() + image["left"].Int() + x);
    int fy = int(panel["top"].Int() + image["top"].Int() + y - dump["page"]["scrollY"].Int());
    // Puts at least two seconds of the toolkit's clock between one click and the next, as the
    // tests click many times in a row.
    harness_.System().Advance(2000);
    harness_.System().Click(harness_.Form(), fx, fy);
    return clicked;
  }

  PageHarness harness_;
};

// Points of the picture run from 0,0 to 199,99, so an area of 0,0,199,99 covers it all.
constexpr const char* kPicture = "<img src=none.png width=200 height=100 usemap=#m>";

struct HitCase {
  const char* what;
  // The AREA tags alone; the test puts the MAP tags around them.
  const char* areas;
  int x, y;
  const char* link;  // "(none)" for no link
};

// Covers the edges of the shapes, areas that are ignored for having too few numbers, and the order
// in which areas are asked. The first area holding the point decides, even when it has no link.
// Within one tag the later of HREF and NOHREF counts, and so does the later of two COORDS.
TEST_F(ImageMapPage, ClickStartsTheAreaUnderThePoint) {
  // Right and bottom edges belong to a rect: 10,20,30,40 holds 30,40 but not x 31. The circle
  // 50,50,10 leaves out 41,41, because 9 * 9 + 9 * 9 = 162 is more than 10 * 10. The triangle's
  // slope is the line x + y = 100, so 20,20 is inside and 60,60 is not. The star's outline goes
  // round its centre twice; an even-odd rule would make a hole there, the winding rule does not.
  const HitCase cases[] = {
      {"rect inside", "<area href=r.exe coords=10,20,30,40>", 15, 25, "r.exe"},
      {"rect left top edge", "<area href=r.exe coords=10,20,30,40>", 10, 20, "r.exe"},
      {"rect right bottom edge belongs", "<area href=r.exe coords=10,20,30,40>", 30, 40, "r.exe"},
      {"rect past right edge", "<area href=r.exe coords=10,20,30,40>", 31, 25, "(none)"},
      {"rect with blanks", "<area href=r.exe coords='10 20 30 40'>", 30, 40, "r.exe"},
      {"rect with sloppy commas", "<area href=r.exe coords='10 , 20 ,30, 40'>", 30, 40, "r.exe"},
      {"rect corners reversed", "<area href=r.exe coords=30,40,10,20>", 10, 20, "r.exe"},
      {"unknown shape is a rect", "<area shape=oval href=r.exe coords=10,20,30,40>", 30, 40,
       "r.exe"},
      {"circle centre line left end", "<area shape=circle href=c.exe coords=50,50,10>", 40, 50,
       "c.exe"},
      {"circle centre line right end", "<area shape=circle href=c.exe coords=50,50,10>", 60, 50,
       "c.exe"},
      {"circle just outside", "<area shape=circle href=c.exe coords=50,50,10>", 61, 50, "(none)"},
      {"circle corner of its box", "<area shape=circ href=c.exe coords=50,50,10>", 41, 41,
       "(none)"},
      {"circle with negative radius holds nothing",
       "<area shape=circle href=c.exe coords=50,50,-10>", 50, 50, "(none)"},
      {"triangle inside", "<area shape=poly href=p.exe coords=0,0,100,0,0,100>", 20, 20, "p.exe"},
      {"triangle past its slope", "<area shape=polygon href=p.exe coords=0,0,100,0,0,100>", 60, 60,
       "(none)"},
      {"star centre by the winding rule",
       "<area shape=poly href=s.exe coords=100,0,129,90,52,35,148,35,71,90>", 100, 50, "s.exe"},
      {"poly with five numbers is ignored", "<area shape=poly href=p.exe coords=0,0,100,0,0>", 10,
       10, "(none)"},
      {"rect with three numbers is ignored", "<area href=r.exe coords=0,0,100>", 10, 10, "(none)"},
      {"overlap: the first wins",
       "<area href=first.exe coords=0,0,50,50><area href=second.exe coords=0,0,99,99>", 20, 20,
       "first.exe"},
      {"overlap: the second where the first is not",
       "<area href=first.exe coords=0,0,50,50><area href=second.exe coords=0,0,99,99>", 70, 70,
       "second.exe"},
      {"link-less area shadows the one below",
       "<area nohref coords=0,0,50,50><area href=under.exe coords=0,0,99,99>", 20, 20, "(none)"},
      {"default shape after the others",
       "<area href=r.exe coords=0,0,10,10><area shape=default href=all.htm coords=0,0,199,99>",
       150, 80, "all.htm"},
      {"NOHREF after HREF", "<area href=r.exe nohref coords=0,0,99,99>", 5, 5, "(none)"},
      {"HREF after NOHREF", "<area nohref href=r.exe coords=0,0,99,99>", 5, 5, "r.exe"},
      {"a unit reads as 0", "<area href=r.exe coords=12px,0,40,40>", 2, 2, "r.exe"},
      {"no area under the point", "<area href=r.exe coords=0,0,9,9>", 100, 50, "(none)"},
      {"the last COORDS counts", "<area href=r.exe coords=0,0,9,9 coords=100,50,120,60>", 110,
       55, "r.exe"},
  };
  for (const HitCase& c : cases) {
    // Run with the map on either side of the picture, since a page may use a map that comes later
    // in its text; the areas can't be settled for good when the IMG tag is read.
    for (bool mapFirst : {true, false}) {
      // The map is named M and the picture asks for #m, so these cases also need names to match
      // without regard to letter case.
      std::string map = std::string("<map name=M>") + c.areas + "</map>";
      std::string page = mapFirst ? map + kPicture : std::string(kPicture) + map;
      JsonValue dump = Show(page);
      EXPECT_EQ(ClickAt(dump, c.x, c.y), c.link)
          << c.what << (mapFirst ? " (map before)" : " (map after)");
    }
  }
}

// Once the picture's map is found, it alone decides: a point outside its areas starts nothing,
// even inside a link. The surrounding link works again when USEMAP names a map the page does not
// have. Names are compared without the #, without blanks around them and without regard to case,
// and of two maps with one name the first is used.
TEST_F(ImageMapPage, MapDecidesOverTheLinkAroundThePicture) {
  const struct {
    const char* what;
    const char* page;
    const char* link;
  } cases[] = {
      {"area inside a linked picture",
       "<map name=m><area href=area.exe coords=0,0,50,50></map>"
       "<a href=around.htm><img src=none.png width=200 height=100 usemap=#m border=0></a>",
       "area.exe"},
      {"outside every area of a linked picture: nothing",
       "<map name=m><area href=area.exe coords=150,0,199,99></map>"
       "<a href=around.htm><img src=none.png width=200 height=100 usemap=#m border=0></a>",
       "(none)"},
      {"a map of another name: the link around it",
       "<map name=other><area href=area.exe coords=0,0,199,99></map>"
       "<a href=around.htm><img src=none.png width=200 height=100 usemap=#m border=0></a>",
       "around.htm"},
      {"name without # and in other case",
       "<map name=Menu><area href=area.exe coords=0,0,199,99></map>"
       "<img src=none.png width=200 height=100 usemap=' menu '>",
       "area.exe"},
      {"the first map of a name",
       "<map name=m><area href=one.exe coords=0,0,199,99></map>"
       "<map name=m><area href=two.exe coords=0,0,199,99></map>"
       "<img src=none.png width=200 height=100 usemap=#m>",
       "one.exe"},
      {"an area's target frame stays out of the address",
       "<map name=m><area href=t.htm target=_blank coords=0,0,199,99></map>"
       "<img src=none.png width=200 height=100 usemap=#m>",
       "t.htm"},
  };
  for (const auto& c : cases) {
    JsonValue dump = Show(c.page);
    // 20,20 lies in the areas that start at 0,0 and to the left of the one that starts at x 150.
    EXPECT_EQ(ClickAt(dump, 20, 20), c.link) << c.what;
  }
}

TEST_F(ImageMapPage, HoverOverAnAreaShowsTheHandAndTheHint) {
  JsonValue dump = Show("<map name=m><area href=setup.exe coords=0,0,99,99></map>" +
                        std::string(kPicture));
  // A start value that differs from the empty string, so that the later check for "" proves the
  // view reported leaving the area and did not just stay silent.
  std::string hint = "(none)";
  harness_.View().OnHotSpotCovered = [&](TPageView*, const std::string& src) { hint = src; };
  const JsonValue& image = FirstImage(dump);
  const JsonValue& panel = dump["page"]["panel"];
  int x = int(panel["left"].Int() + image["left"].Int());
  int y = int(panel["top"].Int() + image["top"].Int() - dump["page"]["scrollY"].Int());
  harness_.System().MouseMove(harness_.Form(), x + 10, y + 10);
  EXPECT_EQ(hint, "setup.exe");
  EXPECT_EQ(harness_.System().HostOf(harness_.Form()).cursor, plat::crLinkHand);
  // x 150 is past the area's right edge at 99 but still on the 200 wide picture, so it is the area
  // that sets the hand and the hint, not the picture.
  harness_.System().MouseMove(harness_.Form(), x + 150, y + 10);
  EXPECT_EQ(hint, "");
  EXPECT_NE(harness_.System().HostOf(harness_.Form()).cursor, plat::crLinkHand);
}

// The dump shows areas as they were understood, not as written: an area without a link is listed
// with an empty address, since it still shadows those after it, and the odd seventh number of the
// poly is gone.
TEST_F(ImageMapPage, DumpListsTheAreasOfThePictureMap) {
  JsonValue dump = Show(
      "<img src=none.png width=200 height=100 usemap=#m>"
      "<map name=m><area href=a.exe coords='1 2 3 4'><area shape=circle nohref coords=5,6,7>"
      "<area shape=poly href=p.htm target=main coords=0,0,9,0,9,9,1><area coords=1,2></map>"
      "<img src=none.png width=20 height=10 usemap=#nothing><img src=none.png width=20 height=10>");
  const JsonValue* images = nullptr;
  // Keeps the last block that has pictures; the count of 3 below then makes sure that all the
  // page's pictures stand in that one block.
  for (const JsonValue& b : dump["blocks"].Items())
    if (b.Has("images") && b["images"].size() > 0) images = &b["images"];
  ASSERT_NE(images, nullptr);
  ASSERT_EQ(images->size(), 3u);
  const JsonValue& areas = (*images)[0]["areas"];
  // The name is shown in the form used for matching, without the # and in capitals.
  EXPECT_EQ((*images)[0]["usemap"].Str(), "M");
  // Must stop the test on a mismatch, because the loop below runs over the areas found and uses
  // the same index for the three expected ones.
  ASSERT_EQ(areas.size(), 3u) << "an area with too few numbers is left out";
  const struct {
    const char* shape;
    std::vector<long long> coords;
    const char* address;
    const char* target;
  } expected[] = {
      {"rect", {1, 2, 3, 4}, "a.exe", ""},
      {"circle", {5, 6, 7}, "", ""},
      {"poly", {0, 0, 9, 0, 9, 9}, "p.htm", "main"},
  };
  for (size_t i = 0; i < areas.size(); ++i) {
    const JsonValue& area = areas[i];
    EXPECT_EQ(area["shape"].Str(), expected[i].shape) << i;
    std::vector<long long> coords;
    for (const JsonValue& n : area["coords"].Items()) coords.push_back(n.Int());
    EXPECT_EQ(coords, expected[i].coords) << i;
    EXPECT_EQ(area["address"].Str(), expected[i].address) << i;
    EXPECT_EQ(area["target"].Str(), expected[i].target) << i;
  }
  // A USEMAP that matches no map gives no areas, whereas a picture without USEMAP has no "areas"
  // entry at all.
  EXPECT_EQ((*images)[1]["areas"].size(), 0u) << "no map of that name";
  EXPECT_FALSE((*images)[2].Has("areas")) << "a picture without USEMAP";
}

// Maps with huge, broken or misplaced content must leave a page that can still be dumped and
// clicked. An area with too few numbers is dropped, but a circle of negative radius is listed
// although no point hits it. A map that is not closed, or is given up at a foreign tag, leaves no
// areas behind, and the text after it stays in the page.
TEST_F(ImageMapPage, HostileMapsStayBounded) {
  std::string manyPoints;
  for (int i = 0; i < 100000; ++i)
    manyPoints += std::to_string(i % 200) + "," + std::to_string(i % 100) + ",";
  // The int range case matters for the arithmetic: the rect's width, 2147483647 - -2147483648,
  // does not fit in 32 bits.
  const struct {
    std::string what;
    std::string page;
    size_t areas;       // areas of map m the dump shows
    const char* after;  // a word of text that must still be in the page, or ""
  } cases[] = {
      {"poly of 100,000 points keeps 150",
       "<map name=m><area shape=poly href=p.exe coords='" + manyPoints + "'></map>" + kPicture,
       1, ""},
      {"poly of one point", "<map name=m><area shape=poly href=p.exe coords=5,5></map>" +
                                std::string(kPicture),
       0, ""},
      {"circle of negative radius",
       "<map name=m><area shape=circle href=c.exe coords=50,50,-10></map>" +
           std::string(kPicture),
       1, ""},
      {"coordinates at the ends of the int range",
       "<map name=m><area shape=circle href=c.exe coords=2147483647,-2147483648,2147483647>"
       "<area href=r.exe coords=-2147483648,-2147483648,2147483647,2147483647></map>" +
           std::string(kPicture),
       2, ""},
      {"map never closed is dropped",
       std::string(kPicture) + "<map name=m><area href=r.exe coords=0,0,9,9>", 0, ""},
      {"area outside any map", "<area href=r.exe coords=0,0,9,9>" + std::string(kPicture) +
                                   " tail",
       0, "tail"},
      {"map given up at its third foreign tag",
       "<map name=m><area href=r.exe coords=0,0,9,9><b><i><u>rest</map>" + std::string(kPicture),
       0, "rest"},
  };
  for (const auto& c : cases) {
    JsonValue dump = Show(c.page);
    const JsonValue& image = FirstImage(dump);
    // Counted before the clicks, so a wrongly read map is reported by its case and not by a click
    // that goes astray.
    ASSERT_EQ(image["areas"].size(), c.areas) << c.what;
    // 301 is the most numbers the COORDS reader returns; the poly of 100,000 points would exceed
    // it by far if it were kept whole.
    for (const JsonValue& area : image["areas"].Items())
      EXPECT_LE(area["coords"].size(), 301u) << c.what;
    // An empty word means the case has no text to look for.
    if (*c.after) {
      EXPECT_NO_THROW(testing_support::BlockWith(dump, c.after)) << c.what;
    }
    // Every point of the picture answers without trouble.
    for (int y = 0; y < 100; y += 33)
      for (int x = 0; x < 200; x += 49) ClickAt(dump, x, y);
  }
}

// The circle's centre and radius are all 2147483647. From 5,5 the squared distance to the centre
// is close to 2 to the power 63, about twice the squared radius, so the point is outside; sums cut
// to 32 bits could say otherwise. The rect covers the whole int range and comes second, so getting
// r.exe shows both that the circle let the point go and that the rect's far edges hold it.
TEST_F(ImageMapPage, HugeAreasAnswerByTheirEdges) {
  JsonValue dump = Show(
      "<map name=m><area shape=circle href=c.exe coords=2147483647,2147483647,2147483647>"
      "<area href=r.exe coords=-2147483648,-2147483648,2147483647,2147483647></map>" +
      std::string(kPicture));
  EXPECT_EQ(ClickAt(dump, 5, 5), "r.exe") << "the huge circle does not reach the corner";
  // The picture's opposite corner, still far outside the circle.
  EXPECT_EQ(ClickAt(dump, 199, 99), "r.exe");
}

}  // namespace
