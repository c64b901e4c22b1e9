// The menu on desktops that misbehave or are used quickly: X errors caused
// by other programs, window-manager hints, short-cuts typed with the
// modifier let go first, and message boxes with long or unusual texts.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/gui/LiveMenuTest.h"
#include "tests/gui/XlibCalls.h"  // last: Xlib's macros

namespace {

using gui::Eventually;
using gui::LiveMenuTest;
using gui::XlibCalls;

constexpr char kPage[] =
    "<html><body><p>Serial number 1234</p>"
    "<p><a href=\"clipboard:ABCD-1234\">Copy the serial number</a></p></body></html>";

class DesktopRobustnessTest : public LiveMenuTest {
 protected:
  void StartWith(const std::string& ini = "") {
    if (!ini.empty()) disc_.Write("tolv.ini", ini);
    disc_.Write("tolv.htm", kPage);
    ASSERT_NO_FATAL_FAILURE(StartMenu());
  }
  // The menu is alive and answers: Alt+X ends it with status 0.
  void ExpectAliveAndClosable() {
    ASSERT_TRUE(menu_->Running()) << "the menu ended";
    menu_->Focus();
    PressAltX();
    std::optional<int> status = menu_->WaitForExit();
    ASSERT_TRUE(status.has_value()) << "Alt+X did not end the menu";
    EXPECT_EQ(*status, 0);
  }
};

// A window manager that died leaves its check window's id on the root
// window; looking at that window gives BadWindow.
TEST_F(DesktopRobustnessTest, AStaleWindowManagerCheckStillGivesAWindow) {
  const XlibCalls& x = XlibCalls::Get();
  ASSERT_TRUE(x.Usable());
  Display* d = x.Open();
  ASSERT_NE(d, nullptr);
  ::Window gone = x.createSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  x.destroyWindow(d, gone);
  const Atom check = x.internAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  long value = static_cast<long>(gone);
  x.changeProperty(d, DefaultRootWindow(d), check, XA_WINDOW, 32, PropModeReplace,
                   reinterpret_cast<unsigned char*>(&value), 1);
  x.sync(d, False);
  struct Restore {
    const XlibCalls& x;
    Display* d;
    Atom check;
    ~Restore() {
      x.deleteProperty(d, DefaultRootWindow(d), check);
      x.sync(d, False);
      x.closeDisplay(d);
    }
  } restore{x, d, check};

  ASSERT_NO_FATAL_FAILURE(StartWith());
  ExpectAliveAndClosable();
}

// A program asks for our clipboard and destroys its window at once: our
// answer goes to a window that is gone.
TEST_F(DesktopRobustnessTest, AClipboardReaderThatVanishesLeavesTheMenuRunning) {
  ASSERT_NO_FATAL_FAILURE(StartWith());
  menu_->Focus();
  menu_->KeyDown("ctrl");
  menu_->Keys({"a", "c"});
  menu_->KeyUp("ctrl");
  ASSERT_TRUE(Eventually([] { return gui::ClipboardText().find("1234") != std::string::npos; }))
      << "the page text never reached the clipboard";

  const XlibCalls& x = XlibCalls::Get();
  Display* d = x.Open();
  ASSERT_NE(d, nullptr);
  const Atom clipboard = x.internAtom(d, "CLIPBOARD", False);
  const Atom utf8 = x.internAtom(d, "UTF8_STRING", False);
  const Atom into = x.internAtom(d, "TOLVANE_TEST_PASTE", False);
  for (int i = 0; i < 3; ++i) {
    ::Window reader = x.createSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    x.convertSelection(d, clipboard, utf8, into, reader, CurrentTime);
    x.destroyWindow(d, reader);
    x.sync(d, False);
  }
  x.closeDisplay(d);
  // The menu has had the requests once it answers the next reader.
  EXPECT_TRUE(Eventually([] { return gui::ClipboardText().find("1234") != std::string::npos; }));
  ExpectAliveAndClosable();
}

TEST_F(DesktopRobustnessTest, TheWindowManagerMayResizeAndMaximiseTheWindow) {
  ASSERT_NO_FATAL_FAILURE(StartWith("[MainForm]\nWidth=500\nHeight=300\n"));
  const XlibCalls& x = XlibCalls::Get();
  Display* d = x.Shared();
  ASSERT_NE(d, nullptr);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ASSERT_EQ(x.getWindowProperty(d, menu_->Window(), XA_WM_NORMAL_HINTS, 0, 18, False,
                                XA_WM_SIZE_HINTS, &type, &format, &count, &after, &data),
            Success);
  ASSERT_NE(data, nullptr) << "the window has no size hints";
  ASSERT_GE(count, 9ul);
  const long* hints = reinterpret_cast<const long*>(data);
  const long flags = hints[0], minW = hints[5], minH = hints[6], maxW = hints[7], maxH = hints[8];
  x.free(data);
  EXPECT_TRUE(flags & PMinSize);
  EXPECT_EQ(minW, 200);
  EXPECT_EQ(minH, 100);
  if (flags & PMaxSize) {
    EXPECT_GT(maxW, 500) << "the window cannot grow wider";
    EXPECT_GT(maxH, 300) << "the window cannot grow taller";
  }
}

// Ctrl (or Alt) goes up before the letter, as quick hands and typing
// tools do; then the same after a message box, without clicking the window.
TEST_F(DesktopRobustnessTest, ShortCutsCountWhenTheModifierIsReleasedFirst) {
  ASSERT_NO_FATAL_FAILURE(StartWith());
  auto chord = [&](const std::string& modifier, const std::string& letter) {
    menu_->KeyDown(modifier);
    menu_->KeyDown(letter);
    menu_->KeyUp(modifier);
    menu_->KeyUp(letter);
  };
  menu_->Focus();
  chord("ctrl", "a");
  chord("ctrl", "c");
  EXPECT_TRUE(Eventually([] { return gui::ClipboardText().find("Serial") != std::string::npos; }))
      << "Ctrl+A, Ctrl+C copied nothing";

  ASSERT_TRUE(ClickLink("clipboard:ABCD-1234"));
  ASSERT_NO_FATAL_FAILURE(AnswerQuestion("n"));
  chord("ctrl", "a");
  chord("ctrl", "c");
  EXPECT_TRUE(Eventually([] { return gui::ClipboardText().find("Serial") != std::string::npos; }))
      << "the short-cuts stopped after the message box";
  chord("alt", "x");
  std::optional<int> status = menu_->WaitForExit();
  ASSERT_TRUE(status.has_value()) << "Alt+X did not end the menu";
  EXPECT_EQ(*status, 0);
}

// The question box for a clipboard link, with the question text from the
// settings file: its place and size.
class QuestionBoxTest : public DesktopRobustnessTest {
 protected:
  gui::WindowGeometry AskWith(const std::string& question) {
    StartWith("[MainForm]\nWidth=600\nHeight=400\n[Lang]\nClipboard=" + question + "\n");
    if (HasFatalFailure()) return {};
    // The pointer is far from the window's middle when the link is clicked.
    EXPECT_TRUE(ClickLink("clipboard:ABCD-1234"));
    unsigned long box = menu_->FindDialog("Question");
    EXPECT_NE(box, 0ul) << "no question box came";
    gui::WindowGeometry g = box ? menu_->GeometryOf(box) : gui::WindowGeometry{};
    if (box) menu_->KeysTo(box, {"Escape"});
    return g;
  }
};

TEST_F(QuestionBoxTest, ALongQuestionWrapsAndTheBoxIsCentredOnTheWindow) {
  std::string question;
  while (question.size() < 200) question += "Put this serial number on the clipboard? ";
  const gui::WindowGeometry box = AskWith(question);
  const gui::WindowGeometry window = menu_->Geometry();
  const plat::TSize screen = gui::ScreenSize();
  EXPECT_LE(box.width, 600) << "the text did not wrap";
  EXPECT_GE(box.x, 0);
  EXPECT_GE(box.y, 0);
  EXPECT_LE(box.x + box.width, screen.Width);
  EXPECT_LE(box.y + box.height, screen.Height);
  EXPECT_NEAR(box.x + box.width / 2, window.x + window.width / 2, 1);
  EXPECT_NEAR(box.y + box.height / 2, window.y + window.height / 2, 1);
}

TEST_F(QuestionBoxTest, AnAtSignIsShownWithWhatFollowsIt) {
  // The box is as wide as its text: the whole address must count.
  const int shortWidth = AskWith("Write to support").width;
  menu_.reset();
  const int longWidth = AskWith("Write to support@example.com today").width;
  EXPECT_GT(longWidth, shortWidth + 50) << "the text after '@' is not shown";
}

}  // namespace
