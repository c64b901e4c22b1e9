#pragma once
// The fixture of tests that work the menu in a live window: the display to
// themselves, a disc folder to fill, the program started on it, and the
// layout tolvane-render works out for what the window shows.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/gui/GuiHarness.h"
#include "tests/gui/PageLayout.h"
#include "tests/support/TempDisc.h"

namespace gui {

// Polls until the condition holds; false when it never did within the
// harness's timeout.
inline bool Eventually(const std::function<bool()>& condition, int timeoutMs = kTimeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// True when the area of a equals the same-sized area of b whose top-left
// corner is at bTopLeft.
inline bool SameArea(const plat::Bitmap& a, const plat::TRect& area, const plat::Bitmap& b,
                     plat::TPoint bTopLeft) {
  if (area.Left < 0 || area.Top < 0 || area.Right > a.Width() || area.Bottom > a.Height() ||
      bTopLeft.X < 0 || bTopLeft.Y < 0 || bTopLeft.X + area.Width() > b.Width() ||
      bTopLeft.Y + area.Height() > b.Height())
    return false;
  for (int y = 0; y < area.Height(); ++y)
    for (int x = 0; x < area.Width(); ++x)
      if (a.Pixel(area.Left + x, area.Top + y) != b.Pixel(bTopLeft.X + x, bTopLeft.Y + y))
        return false;
  return true;
}

// A parameterised case's description as a test name: letters and digits
// kept, each run of anything else one underscore.
inline std::string TestNameOf(const std::string& description) {
  std::string name;
  for (char c : description) {
    bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (word)
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

class LiveMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string problem = DisplayProblem();
    ASSERT_TRUE(problem.empty()) << problem;
  }

  // Starts the menu on the disc as written so far and waits for its first
  // picture. Use with ASSERT_NO_FATAL_FAILURE.
  void StartMenu() {
    menu_ = std::make_unique<MenuProcess>(disc_);
    ASSERT_TRUE(menu_->Started());
    ASSERT_NE(menu_->FindWindow(), 0ul) << "the menu showed no window";
    ASSERT_TRUE(menu_->WaitForPaint()) << "the window was never painted";
  }

  // The layout of a page of the disc in the live window's client area.
  PageLayout Layout(const std::string& page = "tolv.htm") const {
    return RenderLayout(disc_.Path(page), menu_->ClientSize());
  }

  // Clicks the first link to address where the start page draws it.
  ::testing::AssertionResult ClickLink(const std::string& address) const {
    std::optional<plat::TPoint> at = Layout().LinkPoint(address);
    if (!at) return ::testing::AssertionFailure() << "the page draws no link to " << address;
    menu_->Click(at->X, at->Y);
    return ::testing::AssertionSuccess();
  }

  // Answers the question box that a click on a clipboard link brought up,
  // as a person does: the mouse leaves the window, the question is read,
  // the mouse comes to the box and a key of the box is pressed. Use with
  // ASSERT_NO_FATAL_FAILURE.
  void AnswerQuestion(const std::string& key) {
    unsigned long question = menu_->FindDialog("Question");
    ASSERT_NE(question, 0ul) << "no question box came";
    const plat::TSize screen = ScreenSize();
    RunCommand({"xdotool", "mousemove", std::to_string(screen.Width - 1),
                std::to_string(screen.Height - 1)});
    // Reading takes a moment; the viewer notices within it that the mouse
    // has left the link (its hover timer runs every 200 ms), as it would
    // for anyone who does not answer at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    menu_->MoveMouseOnto(question);
    menu_->KeysTo(question, {key});
    ASSERT_TRUE(menu_->WaitUntilHidden(question)) << "the key did not answer the question";
  }

  // Alt+X as a user types it: X goes up while Alt is still held.
  void PressAltX() const {
    menu_->KeyDown("alt");
    menu_->Keys({"x"});
    menu_->KeyUp("alt");
  }

  DisplayLock displayLock_;
  testing_support::TempDisc disc_;
  std::unique_ptr<MenuProcess> menu_;
};

}  // namespace gui
