#pragma once
// A menu window on a temporary disc, driven through the headless toolkit.
// The process's current directory is moved to an empty folder of its own
// for the test, so page searches relative to it find nothing by accident.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/HeadlessToolkit.h"
#include "shell/MainForm.h"
#include "tests/support/TempDisc.h"

namespace testing_support {

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the menu (after the test has written the disc's files) and
  // paints it once, as the screen would.
  TfmMain& Start();
  TfmMain& Form() { return *form_; }
  TPageView& View() { return form_->pageView1; }
  // Clicks a link by its address; fails the test when it is not drawn.
  void ClickLink(const std::string& address);
  void Paint() { system_->Render(*form_); }
  std::string Clipboard() const;

  plat::headless::HeadlessSystem* system_ = nullptr;
  TempDisc disc_;
  TempDisc elsewhere_;  // the current directory during the test

 private:
  std::unique_ptr<TfmMain> form_;
  std::string savedDirectory_;
};

}  // namespace testing_support
