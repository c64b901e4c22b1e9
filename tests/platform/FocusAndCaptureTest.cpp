// The form's share of the controls: the Tab order (which controls Tab and
// Shift+Tab visit, in what order, round the ends), focus notifications, the
// mouse staying with the control a button was pressed on, and pop-ups
// closing on a press elsewhere.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CheckBoxes.h"
#include "platform/core/ComboBox.h"
#include "platform/core/Edit.h"
#include "platform/core/Form.h"
#include "platform/core/ListBox.h"
#include "platform/core/StdControls.h"
#include "platform/headless/HeadlessToolkit.h"

namespace {

using plat::TShiftState;

class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<plat::TForm>();
    form_->SetClientSize(300, 200);
  }
  std::string FocusedName() const {
    for (const auto& [name, control] : names_)
      if (form_->ActiveControl() == control) return name;
    return "none";
  }
  template <typename T>
  T& Add(const std::string& name, plat::TControl* parent, int left, int top) {
    auto c = std::make_unique<T>(parent);
    c->SetBounds(left, top, 60, 20);
    T& ref = *c;
    names_[name] = c.get();
    owned_.push_back(std::move(c));
    return ref;
  }

  plat::headless::HeadlessSystem& system_ = plat::headless::HeadlessSystem::Install();
  std::unique_ptr<plat::TForm> form_;
  std::map<std::string, plat::TControl*> names_;
  std::vector<std::unique_ptr<plat::TControl>> owned_;
};

struct TabCase {
  const char* what;
  // Applied to the form before the keys: a change to the controls.
  void (*arrange)(std::map<std::string, plat::TControl*>&);
  std::vector<TShiftState> presses;  // each a Tab with these shift keys
  std::vector<std::string> focusAfterEach;
};

// The form: edit "a", panel holding check box "p1" and list "p2", button
// "b", in that creation order; "a" has the focus first.
TEST_F(FocusTest, TabVisitsTabStopsInOrder) {
  const std::vector<TabCase> cases = {
      {"creation order, round the end",
       [](auto&) {},
       {0, 0, 0, 0, 0},
       {"p1", "p2", "b", "a", "p1"}},
      {"Shift+Tab goes back, round the start",
       [](auto&) {},
       {plat::ssShift, plat::ssShift, plat::ssShift},
       {"b", "p2", "p1"}},
      {"a Tab order moves the button before the panel",
       [](auto& n) { n["b"]->SetTabOrder(1); },
       {0, 0, 0, 0},
       {"b", "p1", "p2", "a"}},
      {"disabled, hidden and non-stop controls are passed over",
       [](auto& n) {
         n["p1"]->SetEnabled(false);
         n["p2"]->SetTabStop(false);
         n["b"]->SetVisible(false);
       },
       {0, 0},
       {"a", "a"}},
      {"a hidden container hides its children from Tab",
       [](auto& n) { n["panel"]->SetVisible(false); },
       {0, 0},
       {"b", "a"}},
      {"Ctrl+Tab and Alt+Tab are not focus moves",
       [](auto&) {},
       {plat::ssCtrl, plat::ssAlt},
       {"a", "a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    names_.clear();
    owned_.clear();
    auto& a = Add<plat::TEdit>("a", form_.get(), 0, 0);
    auto& panel = Add<plat::TPanel>("panel", form_.get(), 0, 30);
    panel.SetBounds(0, 30, 200, 100);
    Add<plat::TCheckBox>("p1", &panel, 0, 0);
    Add<plat::TListBox>("p2", &panel, 0, 30);
    Add<plat::TButton>("b", form_.get(), 0, 150);
    c.arrange(names_);
    form_->Show();
    a.SetFocus();
    ASSERT_EQ(c.presses.size(), c.focusAfterEach.size());
    for (size_t i = 0; i < c.presses.size(); ++i) {
      system_.PressKey(*form_, plat::Key::Tab, c.presses[i]);
      EXPECT_EQ(FocusedName(), c.focusAfterEach[i]) << "after press " << i;
    }
  }
}

TEST_F(FocusTest, KeyPreviewHandlerThatTakesTabKeepsTheFocus) {
  auto& a = Add<plat::TEdit>("a", form_.get(), 0, 0);
  Add<plat::TButton>("b", form_.get(), 0, 30);
  form_->SetKeyPreview(true);
  form_->OnKeyDown = [](plat::TControl*, int& key, TShiftState) {
    if (key == plat::Key::Tab) key = 0;
  };
  form_->Show();
  a.SetFocus();
  system_.PressKey(*form_, plat::Key::Tab);
  EXPECT_EQ(FocusedName(), "a");
}

TEST_F(FocusTest, FocusMovesNotifyExitThenEnter) {
  auto& a = Add<plat::TEdit>("a", form_.get(), 0, 0);
  auto& b = Add<plat::TButton>("b", form_.get(), 0, 30);
  std::vector<std::string> log;
  a.OnEnter = [&](plat::TControl*) { log.push_back("enter a"); };
  a.OnExit = [&](plat::TControl*) { log.push_back("exit a"); };
  b.OnEnter = [&](plat::TControl*) { log.push_back("enter b"); };
  b.OnExit = [&](plat::TControl*) { log.push_back("exit b"); };
  form_->Show();
  a.SetFocus();
  system_.PressKey(*form_, plat::Key::Tab);
  system_.Click(*form_, 5, 5);  // a click focuses the edit box
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b", "enter a"}));
  EXPECT_TRUE(a.Focused());
}

// The mouse belongs to the control it was pressed on until the release:
// moves and the release go there even outside it, and a release outside is
// no click.
TEST_F(FocusTest, PressedButtonHoldsTheMouseUntilRelease) {
  auto& b = Add<plat::TButton>("b", form_.get(), 10, 10);
  auto& other = Add<plat::TButton>("other", form_.get(), 100, 10);
  int clicks = 0, otherClicks = 0;
  b.OnClick = [&](plat::TControl*) { ++clicks; };
  other.OnClick = [&](plat::TControl*) { ++otherClicks; };
  form_->Show();

  system_.MouseDown(*form_, 20, 20);
  EXPECT_EQ(form_->MouseCapture(), &b);
  EXPECT_TRUE(b.Down());
  system_.MouseMove(*form_, 110, 20);  // over the other button
  EXPECT_EQ(form_->MouseCapture(), &b);
  EXPECT_FALSE(b.Down());
  system_.MouseUp(*form_, 110, 20);
  EXPECT_EQ(form_->MouseCapture(), nullptr);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(otherClicks, 0);

  // Back inside before the release: a click.
  system_.MouseDown(*form_, 20, 20);
  system_.MouseMove(*form_, 110, 20);
  system_.MouseMove(*form_, 25, 15);
  EXPECT_TRUE(b.Down());
  system_.MouseUp(*form_, 25, 15);
  EXPECT_EQ(clicks, 1);
}

TEST_F(FocusTest, DraggedScrollBarThumbFollowsTheMouseOutsideTheBar) {
  plat::TScrollBar bar(form_.get());
  bar.SetBounds(0, 0, plat::TScrollBar::kThickness, 200);
  bar.SetParams(0, 0, 100);
  bar.SetPageSize(10);
  form_->Show();
  const int thumbY = plat::TScrollBar::kThickness + 4;
  system_.MouseDown(*form_, 8, thumbY);
  ASSERT_EQ(form_->MouseCapture(), &bar);
  system_.MouseMove(*form_, 250, thumbY + 400);  // far right of and below the bar
  EXPECT_EQ(bar.TrackPosition(), 91);
  system_.MouseUp(*form_, 250, thumbY + 400);
  EXPECT_EQ(bar.Position(), 91);
  EXPECT_EQ(form_->MouseCapture(), nullptr);
}

TEST_F(FocusTest, PressOutsideAnOpenPopupClosesItAndGoesNoFurther) {
  auto& combo = Add<plat::TComboBox>("c", form_.get(), 10, 10);
  combo.SetItems({"one", "two"});
  auto& b = Add<plat::TButton>("b", form_.get(), 200, 150);
  int clicks = 0;
  b.OnClick = [&](plat::TControl*) { ++clicks; };
  form_->Show();
  system_.Click(*form_, 20, 15);
  ASSERT_TRUE(combo.DroppedDown());
  ASSERT_EQ(form_->Popup(), combo.PopupList());

  system_.Click(*form_, 210, 160);
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(form_->Popup(), nullptr);
  EXPECT_EQ(clicks, 0);
  system_.Click(*form_, 210, 160);
  EXPECT_EQ(clicks, 1);
}

TEST_F(FocusTest, ComboDestroyedWhileOpenLeavesNoPopupBehind) {
  auto combo = std::make_unique<plat::TComboBox>(form_.get());
  combo->SetBounds(10, 10, 80, 20);
  combo->SetItems({"one", "two"});
  form_->Show();
  system_.Click(*form_, 20, 15);
  ASSERT_NE(form_->Popup(), nullptr);
  combo.reset();
  EXPECT_EQ(form_->Popup(), nullptr);
  EXPECT_EQ(form_->Children().size(), 0u);
  system_.Click(*form_, 20, 40);  // where the list was
}

}  // namespace
