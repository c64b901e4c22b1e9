// The menu program in a real window on an X display: what the settings
// file asks of the window, the ways to close it, tooltips over links, and
// scrolling by keys and the wheel as they arrive from the window system.

#include <gtest/gtest.h>

#include <string>

#include "tests/gui/GuiHarness.h"
#include "tests/gui/LiveMenuTest.h"

namespace {

constexpr char kPage[] =
    "<html><body><p>Welcome to the disc.</p><p><a href=\"setup.exe\">Install</a></p></body></html>";

// The bottom panel is 32 high along the window's bottom edge; the Close
// button sits at 511, 2 in a 592-wide panel, 75 x 25, anchored right, so
// it keeps 592 - 586 = 6 pixels from the right edge.
struct CloseButton {
  static int Left(int clientWidth) { return clientWidth - 6 - 75; }
  static int Top(int clientHeight) { return clientHeight - 32 + 2; }
};

class MainWindowTest : public gui::LiveMenuTest {
 protected:
  // Starts the menu on a disc with this settings file and waits for its
  // window.
  void Start(const std::string& ini) {
    disc_.Write("tolv.ini", ini);
    disc_.Write("tolv.htm", kPage);
    ASSERT_NO_FATAL_FAILURE(StartMenu());
  }
};

struct PlacementCase {
  const char* what;
  const char* ini;
  int width, height;
  int left, top;  // -1: centred on the screen
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.what; }

class WindowPlacementTest : public MainWindowTest,
                            public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(WindowPlacementTest, OuterBoundsFollowTheSettings) {
  const PlacementCase& c = GetParam();
  Start(c.ini);
  gui::WindowGeometry g = menu_->Geometry();
  plat::TSize screen = gui::ScreenSize();
  // No window manager runs, so the X window is the whole outer window.
  EXPECT_EQ(g.width, c.width) << c.what;
  EXPECT_EQ(g.height, c.height) << c.what;
  EXPECT_EQ(g.x, c.left >= 0 ? c.left : (screen.Width - c.width) / 2) << c.what;
  EXPECT_EQ(g.y, c.top >= 0 ? c.top : (screen.Height - c.height) / 2) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, WindowPlacementTest,
    ::testing::Values(
        PlacementCase{"size, centred", "[MainForm]\nWidth=500\nHeight=300\n", 500, 300, -1, -1},
        PlacementCase{"below the minimum outer size", "[MainForm]\nWidth=50\nHeight=20\n", 200, 100,
                      -1, -1},
        PlacementCase{"placed", "[MainForm]\nWidth=400\nHeight=250\nCenter=0\nLeft=10\nTop=20\n",
                      400, 250, 10, 20}));

TEST_F(MainWindowTest, CaptionAndBackgroundComeFromTheSettings) {
  Start("[MainForm]\nWidth=500\nHeight=300\nCaption=Disc Menu\nColor=255,0,0\n");
  EXPECT_EQ(menu_->Caption(), "Disc Menu");

  plat::Bitmap shot = menu_->Screenshot();
  ASSERT_EQ(shot.Width(), 500);
  ASSERT_EQ(shot.Height(), 300);
  // Points of the window's own colour: the bottom panel between the label
  // (8..92 wide) and the button, and the border around the viewer.
  const struct {
    const char* where;
    int x, y;
  } points[] = {
      {"bottom panel", 250, 300 - 32 + 5},
      {"bottom panel, left corner", 1, 299},
      {"border above the viewer", 250, 2},
      {"border left of the viewer", 2, 150},
  };
  for (const auto& p : points) EXPECT_EQ(shot.ColorAt(p.x, p.y), plat::TColor(0x0000FF)) << p.where;
}

TEST_F(MainWindowTest, CloseButtonEndsTheProgramWithStatusZero) {
  Start("[MainForm]\nWidth=500\nHeight=300\n");
  menu_->Click(CloseButton::Left(500) + 37, CloseButton::Top(300) + 12);
  std::optional<int> status = menu_->WaitForExit();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0);
}

TEST_F(MainWindowTest, AfterAResizeTheCloseButtonStillSitsAtTheRightEdge) {
  Start("[MainForm]\nWidth=500\nHeight=300\n");
  menu_->Resize(640, 420);
  // The panel follows the bottom edge and the button the right edge, so
  // the button's place is worked out from the new size.
  gui::WindowGeometry g = menu_->Geometry();
  ASSERT_EQ(g.width, 640);
  ASSERT_EQ(g.height, 420);
  menu_->Click(CloseButton::Left(640) + 37, CloseButton::Top(420) + 12);
  std::optional<int> status = menu_->WaitForExit();
  ASSERT_TRUE(status.has_value()) << "the button did not follow the window's right edge";
  EXPECT_EQ(*status, 0);
}

TEST_F(MainWindowTest, TheSystemCloseCommandEndsTheProgramWithStatusZero) {
  Start("[MainForm]\nShowPanel=0\n");
  menu_->RequestClose();
  std::optional<int> status = menu_->WaitForExit();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0);
}

// True when any pixel of the area differs between the two pictures.
bool AreaChanged(const plat::Bitmap& before, const plat::Bitmap& after, const plat::TRect& area) {
  if (after.Width() != before.Width() || after.Height() != before.Height()) return false;
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (before.Pixel(x, y) != after.Pixel(x, y)) return true;
  return false;
}

TEST_F(MainWindowTest, EscapeKeepsTheWindowAndAltXClosesIt) {
  Start("[MainForm]\nWidth=500\nHeight=300\n");
  // The version label lies at 8, 14 in the bottom panel, 84 x 13; the
  // mouse over it changes its looks.
  const plat::TRect label = plat::TRect::FromSize(8, 300 - 32 + 14, 84, 13);
  plat::Bitmap before = menu_->Screenshot();
  menu_->Focus();
  menu_->Keys({"Escape"});
  // Events are handled in order: once the label has reacted to the mouse,
  // the Escape before it has been handled too.
  menu_->MoveMouse(label.Left + 20, label.Top + 6);
  bool reacted = false;
  for (int tries = 0; tries < 200 && !reacted; ++tries)
    reacted = AreaChanged(before, menu_->Screenshot(), label);
  ASSERT_TRUE(reacted) << "the label never showed the mouse over it";
  EXPECT_TRUE(menu_->Running()) << "Escape closed the window";

  PressAltX();
  std::optional<int> status = menu_->WaitForExit();
  ASSERT_TRUE(status.has_value()) << "Alt+X did not end the program";
  EXPECT_EQ(*status, 0);
}

constexpr char kLinkPage[] =
    "<html><body><a href=\"setup.exe\">Install the programs now</a></body></html>";

TEST_F(MainWindowTest, HoveringALinkShowsATooltipThatGoesWithTheMouse) {
  disc_.Write("tolv.ini", "[MainForm]\nShowHints=1\n");
  disc_.Write("tolv.htm", kLinkPage);
  ASSERT_NO_FATAL_FAILURE(StartMenu());
  const gui::PageLayout layout = Layout();
  std::optional<plat::TPoint> link = layout.LinkPoint("setup.exe");
  ASSERT_TRUE(link.has_value());

  auto windowsShown = [&](size_t count) {
    return gui::Eventually([&] { return menu_->VisibleWindows().size() == count; });
  };
  menu_->MoveMouse(link->X, link->Y);
  EXPECT_TRUE(windowsShown(2)) << "no tooltip came over the link";
  // Below the end of the page, over no link.
  menu_->MoveMouse(link->X, layout.panel.Top + layout.documentHeight + 20);
  EXPECT_TRUE(windowsShown(1)) << "the tooltip stayed";
}

class ScrollingTest : public MainWindowTest {};

// Each key (and a notch of the wheel) moves the view by its own step: the
// window then shows the page from that document row on. What it should
// show is cut from the picture of the whole page, drawn in a window as wide
// as the live one (the viewer keeps room for its bar whether the bar shows
// or not, so the lines break the same way) and so tall that the paint
// panel is higher than the document, which then needs no scrolling.
TEST_F(ScrollingTest, KeysAndTheWheelMoveTheViewByTheirSteps) {
  std::string page = "<html><body>";
  for (int i = 1; i <= 200; ++i) page += "<p>Line " + std::to_string(i) + "</p>";
  disc_.Write("tolv.htm", page + "</body></html>");
  ASSERT_NO_FATAL_FAILURE(StartMenu());

  const gui::PageLayout live = Layout();
  const plat::TSize client = menu_->ClientSize();
  const plat::TSize tall = {client.Width,
                            client.Height - live.panel.Height() + live.documentHeight + 1};
  const gui::PageLayout whole = gui::RenderLayout(disc_.Path("tolv.htm"), tall);
  ASSERT_EQ(whole.documentHeight, live.documentHeight);
  ASSERT_GT(whole.panel.Height(), whole.documentHeight);
  const plat::Bitmap all = gui::RenderPicture(disc_.Path("tolv.htm"), tall);
  auto showsFrom = [&](int row) {
    return gui::SameArea(menu_->Screenshot(), live.panel, all,
                         {whole.panel.Left, whole.panel.Top + row});
  };
  ASSERT_TRUE(gui::Eventually([&] { return showsFrom(0); }))
      << "the page does not start at its top";

  const int line = 16;                            // the bar's small step
  const int pageStep = live.panel.Height() - 16;  // and its large one
  const int last = live.documentHeight - live.panel.Height();
  ASSERT_GT(last, 2 * pageStep + line) << "the page is too short for the steps";
  const struct {
    const char* action;  // an xdotool key name, or "wheel" for a notch towards the user
    int row;             // the document row at the top of the view afterwards
  } steps[] = {
      // Right after the start, without a click: the page has the keyboard.
      {"Next", pageStep},   {"Next", 2 * pageStep}, {"Down", 2 * pageStep + line},
      {"Up", 2 * pageStep}, {"End", last},          {"Prior", last - pageStep},
      {"Home", 0},          {"wheel", 60},
  };
  menu_->Focus();
  for (const auto& step : steps) {
    if (std::string(step.action) == "wheel") {
      menu_->MoveMouse(live.panel.Left + live.panel.Width() / 2,
                       live.panel.Top + live.panel.Height() / 2);
      gui::RunCommand({"xdotool", "click", "5"});
    } else {
      menu_->Keys({step.action});
    }
    EXPECT_TRUE(gui::Eventually([&] { return showsFrom(step.row); }))
        << step.action << " should show the page from row " << step.row;
  }
}

}  // namespace
