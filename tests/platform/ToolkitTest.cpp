// The thin toolkit on the headless window system: what a form leaves behind
// when it goes, and how a held scroll-bar button repeats.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Application.h"
#include "platform/core/Form.h"
#include "platform/core/StdControls.h"
#include "platform/headless/HeadlessToolkit.h"

namespace {

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<plat::TForm>();
    form_->SetClientSize(100, 100);
  }

  plat::headless::HeadlessSystem& system_ = plat::headless::HeadlessSystem::Install();
  std::unique_ptr<plat::TForm> form_;
};

// The application keeps the form showing a hint so a hot spot can cancel
// it; that pointer must not outlive the form.
TEST_F(ToolkitTest, ClosingTheHintFormLeavesNothingToCancel) {
  plat::TPanel panel(form_.get());
  panel.SetBounds(0, 0, 50, 50);
  panel.SetHint("Setup");
  panel.SetShowHint(true);
  form_->Show();

  system_.MouseMove(*form_, 10, 10);
  system_.Advance(plat::Application().HintPause());
  ASSERT_EQ(system_.HostOf(*form_).tooltip, "Setup");
  ASSERT_EQ(plat::Application().hintForm, form_.get());

  form_.reset();
  EXPECT_EQ(plat::Application().hintForm, nullptr);
  plat::Application().CancelHint();  // must not reach the freed form
}

// One step on the press; after a 400 ms pause a step every 50 ms; none
// after the release.
TEST_F(ToolkitTest, HeldArrowStepsAfterAPauseUntilReleased) {
  plat::TScrollBar bar(form_.get());
  bar.SetBounds(0, 0, plat::TScrollBar::kThickness, 100);
  form_->Show();
  const int downArrowY = 100 - plat::TScrollBar::kThickness / 2;

  system_.MouseDown(*form_, 8, downArrowY);
  EXPECT_EQ(bar.Position(), 1);
  system_.Advance(449);
  EXPECT_EQ(bar.Position(), 1);
  system_.Advance(1);
  EXPECT_EQ(bar.Position(), 2);
  system_.Advance(100);
  EXPECT_EQ(bar.Position(), 4);

  system_.MouseUp(*form_, 8, downArrowY);
  system_.Advance(500);
  EXPECT_EQ(bar.Position(), 4);
}

}  // namespace
