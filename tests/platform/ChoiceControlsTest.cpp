// List boxes, drop-down lists, check boxes and radio buttons driven through
// the headless form: each case a row of (control, mouse and key actions ->
// state read back), and the sizes the factory gives the controls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Form.h"
#include "platform/core/FormControlFactory.h"
#include "platform/headless/HeadlessToolkit.h"

namespace {

using plat::TShiftState;
// Spelled with one type so they can stand in the shift field of an action; the clicks and key
// presses below pass them on.
constexpr TShiftState kShift = plat::ssShift, kCtrl = plat::ssCtrl, kAlt = plat::ssAlt;

// One user action, with a and b read according to kind: ClickRow, Key and Wheel take their value
// from a, Type keeps a character there, and DragRows goes from a to b. The test loops turn an
// action into calls on the headless system, so a new kind needs a branch in each loop that may
// meet it.
struct Act {
  enum Kind { ClickRow, DragRows, Key, ClickBox, Wheel, Type } kind;
  int a = 0;  // row, key or wheel delta
  int b = 0;  // second row of a drag
  TShiftState shift = 0;
};
Act Row(int row, TShiftState shift = 0) { return {Act::ClickRow, row, 0, shift}; }
Act Drag(int from, int to) { return {Act::DragRows, from, to, 0}; }
Act Key(int key, TShiftState shift = 0) { return {Act::Key, key, 0, shift}; }
Act Box() { return {Act::ClickBox}; }
Act Wheel(int delta) { return {Act::Wheel, delta}; }
// The character is widened to int to fit the shared field a, and cast back to char when it is
// typed.
Act Type(char c) { return {Act::Type, c}; }

const std::vector<std::string> kTen = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};

// Fixture with one shown form for each test. Members are built in order of declaration, so the
// headless system is installed before the form is constructed. Controls are locals of the test
// bodies and therefore go before the form does.
class ChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The positions below count on this size: a box at y 280 has only 20 pixels left under its top
    // edge, too few for its list.
    form_.SetClientSize(400, 300);
    form_.Show();
  }
  plat::headless::HeadlessSystem& system_ = plat::headless::HeadlessSystem::Install();
  plat::TForm form_;
};

// itemIndex is the current row and can differ from the selection: a Ctrl+click that takes row 1
// away leaves selected empty but itemIndex at 1. changes counts OnChange calls.
struct ListCase {
  const char* what;
  bool multiple;
  std::vector<Act> acts;
  std::vector<int> selected;
  int itemIndex;
  int changes;
};

TEST_F(ChoiceTest, ListBoxSelection) {
  // The change counts come from single steps. Drag(0, 3) gives 4: one for the press on row 0 and
  // one for each of rows 1, 2 and 3. Up on row 0 and Ctrl+Down add none, as neither alters the
  // selection.
  const std::vector<ListCase> cases = {
      {"a click selects the row", false, {Row(2)}, {2}, 2, 1},
      {"arrows move the single selection",
       false,
       {Row(2), Key(plat::Key::Down), Key(plat::Key::Down)},
       {4},
       4,
       3},
      {"Up at the top changes nothing", false, {Row(0), Key(plat::Key::Up)}, {0}, 0, 1},
      {"End and Home", false, {Key(plat::Key::End), Key(plat::Key::Home)}, {0}, 0, 2},
      {"Shift+click in single selection just selects", false, {Row(1), Row(3, kShift)}, {3}, 3, 2},
      {"dragging moves the single selection", false, {Drag(0, 3)}, {3}, 3, 4},
      {"Ctrl+click adds a row", true, {Row(1), Row(3, kCtrl)}, {1, 3}, 3, 2},
      {"Ctrl+click takes a row away", true, {Row(1), Row(1, kCtrl)}, {}, 1, 2},
      {"Shift+click selects the range from the anchor",
       true,
       {Row(1), Row(3, kShift)},
       {1, 2, 3},
       3,
       2},
      {"a plain click drops the others", true, {Row(1), Row(3, kShift), Row(0)}, {0}, 0, 3},
      {"Shift+Down extends",
       true,
       {Row(2), Key(plat::Key::Down, kShift), Key(plat::Key::Down, kShift)},
       {2, 3, 4},
       4,
       3},
      {"Ctrl+Down moves only the focus, Ctrl+Space toggles there",
       true,
       {Row(2), Key(plat::Key::Down, kCtrl), Key(plat::Key::Space, kCtrl)},
       {2, 3},
       3,
       2},
      {"a plain arrow selects only the new row",
       true,
       {Row(1), Row(3, kCtrl), Key(plat::Key::Down)},
       {4},
       4,
       3},
      {"dragging selects the rows passed over", true, {Drag(1, 3)}, {1, 2, 3}, 3, 3},
      {"a typed letter selects the row starting with it", false, {Row(1), Type('H')}, {7}, 7, 2},
      {"a letter no row starts with changes nothing", false, {Row(1), Type('z')}, {1}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::TListOptions o;
    o.items = kTen;
    o.multiple = c.multiple;
    // Four of the ten rows show, so rows 0 to 3 can be clicked without scrolling first.
    o.visibleRows = 4;
    auto list = plat::FormControls().CreateListBox(&form_, o);
    list->SetBounds(10, 10, list->Width(), list->Height());
    // A single-selection list starts on row 0, which would hide the change made by a first click
    // there. Clearing it before OnChange is attached keeps the clearing itself out of the count.
    if (!c.multiple) list->SetItemIndex(-1);
    int changes = 0;
    list->OnChange = [&](plat::TControl*) { ++changes; };
    const int h = list->ItemHeight();
    // Middle of a row in form coordinates: 10 for the list's top, 2 for its edge, then whole rows
    // from the top one shown. With rows 13 high and no scrolling, row 3 is at 10 + 2 + 39 + 6 =
    // 57. TopIndex is read at each call, so the result follows scrolling.
    auto rowY = [&](int row) { return 10 + 2 + (row - list->TopIndex()) * h + h / 2; };
    for (const Act& a : c.acts) {
      if (a.kind == Act::ClickRow) {
        system_.Click(form_, 20, rowY(a.a), plat::TMouseButton::mbLeft, a.shift);
      } else if (a.kind == Act::DragRows) {
        system_.MouseDown(form_, 20, rowY(a.a));
        // The pointer visits each row in turn, since every row passed over counts as a change. The
        // loop only runs downwards; a drag from a lower row to a higher one would send no moves.
        for (int r = a.a + 1; r <= a.b; ++r) system_.MouseMove(form_, 20, rowY(r), plat::ssLeft);
        system_.MouseUp(form_, 20, rowY(a.b));
      } else {
        // Some cases, such as End and Home, begin with a key and no click, so the list needs the
        // focus given to it.
        if (!list->Focused()) list->SetFocus();
        if (a.kind == Act::Type) system_.TypeText(form_, std::string(1, static_cast<char>(a.a)));
        else system_.PressKey(form_, a.a, a.shift);
      }
    }
    EXPECT_EQ(list->SelectedIndices(), c.selected);
    EXPECT_EQ(list->ItemIndex(), c.itemIndex);
    EXPECT_EQ(changes, c.changes);
  }
}

TEST_F(ChoiceTest, ListBoxScrollsToTheCurrentRowAndByWheelAndBar) {
  // Ten rows with four visible put the last possible top row at 10 - 4 = 6. The list stays at the
  // form's corner, so its own coordinates serve as form coordinates.
  auto list = plat::FormControls().CreateListBox(&form_, {kTen, false, 4, 0});
  list->SetFocus();
  system_.PressKey(form_, plat::Key::End);
  EXPECT_EQ(list->TopIndex(), 6);
  system_.Wheel(form_, 10, 10, 120);
  // One notch of 120 scrolls three rows, from 6 to 3. The ten notches back would make thirty rows
  // and stop at 6.
  EXPECT_EQ(list->TopIndex(), 3);
  system_.Wheel(form_, 10, 10, -10 * 120);
  EXPECT_EQ(list->TopIndex(), 6);
  // The up arrow of the bar, at the top right inside the edge.
  system_.Click(form_, list->Width() - 2 - plat::TScrollBar::kThickness / 2, 2 + 4);
  // The arrow scrolls by one row and leaves the current row alone: rows 5 to 8 show while row 9,
  // now out of view, is still current.
  EXPECT_EQ(list->TopIndex(), 5);
  EXPECT_EQ(list->ItemIndex(), 9);
}

// itemIndex is the chosen item, not the highlighted row of an open list. Down in an open list
// therefore still expects 0 and no change.
struct ComboCase {
  const char* what;
  std::vector<Act> acts;
  int itemIndex;
  bool dropped;
  int changes;
};

TEST_F(ChoiceTest, DropDownListOpensChoosesAndCloses) {
  // A closed list changes at every step, so two Downs count 2; an open one changes when a row is
  // taken, so Alt+Down, Down, Down and Enter count 1. F4 is written as F1 + 3.
  const std::vector<ComboCase> cases = {
      {"a press opens, a click on a row chooses it", {Box(), Row(2)}, 2, false, 1},
      {"a second press on the box closes", {Box(), Box()}, 0, false, 0},
      {"press on the box, drag to a row, release: chosen", {Drag(0, 1)}, 1, false, 1},
      {"Alt+Down opens, arrows and Enter choose",
       {Key(plat::Key::Down, kAlt), Key(plat::Key::Down), Key(plat::Key::Down), Key(plat::Key::Return)},
       2,
       false,
       1},
      {"F4 opens, Escape closes without a change",
       {Key(plat::Key::F1 + 3), Key(plat::Key::Down), Key(plat::Key::Escape)},
       0,
       false,
       0},
      {"F4 again takes the highlighted row",
       {Key(plat::Key::F1 + 3), Key(plat::Key::End), Key(plat::Key::F1 + 3)},
       4,
       false,
       1},
      {"arrows change a closed list at once",
       {Key(plat::Key::Down), Key(plat::Key::Down)},
       2,
       false,
       2},
      {"End and Home on a closed list", {Key(plat::Key::End), Key(plat::Key::Home)}, 0, false, 2},
      {"Tab closes without a change", {Box(), Key(plat::Key::Down), Key(plat::Key::Tab)}, 0, false, 0},
      {"the wheel steps a closed list", {Wheel(-120)}, 1, false, 1},
      {"a typed letter jumps to its item", {Type('D')}, 3, false, 1},
      {"in the open list a letter moves the highlight", {Box(), Type('e'), Key(plat::Key::Return)},
       4, false, 1},
      {"the open list stays open while arrows move", {Box(), Key(plat::Key::Down)}, 0, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto combo =
        plat::FormControls().CreateDropDownList(&form_, {{"a", "b", "c", "d", "e"}, false, -1, 0});
    combo->SetBounds(10, 10, 100, combo->Height());
    // Gives the form a second control for the Tab case, placed well away from the box and its
    // list.
    auto other = plat::FormControls().CreateButton(&form_, "x");
    other->SetBounds(300, 250, 40, 20);
    // Fewer rows than the five items, so End in the open list has to reach an item beyond the
    // first three.
    combo->SetDropDownCount(3);
    combo->SetFocus();
    int changes = 0;
    combo->OnChange = [&](plat::TControl*) { ++changes; };
    // The list hangs below the box, with 1 pixel for its border. For a box 20 high and rows of 13,
    // row 2 is at 10 + 20 + 1 + 26 + 6 = 63. There is no popup while the list is closed; 13 and a
    // top row of 0 then stand in, so a row position means something only after opening.
    auto rowY = [&](int row) {
      plat::TComboPopup* p = combo->PopupList();
      int h = p ? p->ItemHeight() : 13;
      return 10 + combo->Height() + 1 + (row - (p ? p->TopIndex() : 0)) * h + h / 2;
    };
    for (const Act& a : c.acts) {
      switch (a.kind) {
        case Act::ClickBox:
          system_.Click(form_, 20, 15);
          break;
        case Act::ClickRow:
          // The pointer is brought over the row before the press, as with a real mouse.
          system_.MouseMove(form_, 30, rowY(a.a));
          system_.Click(form_, 30, rowY(a.a));
          break;
        case Act::DragRows:
          // The drag starts on the box itself and uses only b, the row to release on; a is ignored
          // here.
          system_.MouseDown(form_, 20, 15);
          // The row positions that follow need the popup. A failure here ends the whole test,
          // including the cases still to come.
          ASSERT_TRUE(combo->DroppedDown());
          system_.MouseMove(form_, 30, rowY(a.b), plat::ssLeft);
          system_.MouseUp(form_, 30, rowY(a.b));
          break;
        case Act::Key:
          system_.PressKey(form_, a.a, a.shift);
          break;
        case Act::Wheel:
          system_.Wheel(form_, 20, 15, a.a);
          break;
        case Act::Type:
          system_.TypeText(form_, std::string(1, static_cast<char>(a.a)));
          break;
      }
    }
    EXPECT_EQ(combo->ItemIndex(), c.itemIndex);
    EXPECT_EQ(combo->DroppedDown(), c.dropped);
    // The form must agree with the box: it holds a popup exactly when the list is expected to be
    // open.
    EXPECT_EQ(form_.Popup() != nullptr, c.dropped);
    EXPECT_EQ(changes, c.changes);
  }
}

// Opened near the bottom of the form, the list goes above the box.
TEST_F(ChoiceTest, DropDownListOpensAboveWhenNoRoomBelow) {
  auto combo = plat::FormControls().CreateDropDownList(&form_, {kTen, false, -1, 0});
  combo->SetBounds(10, 280, 100, combo->Height());
  combo->SetDroppedDown(true);
  ASSERT_NE(combo->PopupList(), nullptr);
  // The list's lower edge meets the box's top edge at 280, and ten items are shown eight at a
  // time.
  EXPECT_EQ(combo->PopupList()->BoundsRect().Bottom, 280);
  EXPECT_EQ(combo->PopupList()->VisibleRows(), 8);
}

TEST_F(ChoiceTest, DropDownListClosesWhenMovedHiddenOrDisabled) {
  auto combo = plat::FormControls().CreateDropDownList(&form_, {kTen, false, -1, 0});
  // Lambdas without captures convert to plain function pointers, so the three changes fit in one
  // vector.
  const std::vector<void (*)(plat::TComboBox&)> changes = {
      [](plat::TComboBox& c) { c.SetTop(c.Top() + 1); },
      [](plat::TComboBox& c) { c.SetVisible(false); },
      [](plat::TComboBox& c) { c.SetEnabled(false); },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    // The same box serves all rounds, so what the previous round hid or disabled is undone before
    // the list is opened again.
    combo->SetVisible(true);
    combo->SetEnabled(true);
    combo->SetDroppedDown(true);
    ASSERT_TRUE(combo->DroppedDown());
    changes[i](*combo);
    EXPECT_FALSE(combo->DroppedDown()) << "change " << i;
    EXPECT_EQ(form_.Popup(), nullptr) << "change " << i;
  }
}

// Lists as long as a hostile page makes them stay usable: the keys reach
// the far end, the open list scrolls to the current row.
TEST_F(ChoiceTest, HugeListsStayUsable) {
  std::vector<std::string> items(100000, "option");
  auto list = plat::FormControls().CreateListBox(&form_, {items, true, 5, 0});
  list->SetFocus();
  system_.PressKey(form_, plat::Key::End);
  // End makes the last row the anchor, and Shift+Home extends from there to row 0, which selects
  // all 100000 rows and scrolls back to the top.
  system_.PressKey(form_, plat::Key::Home, plat::ssShift);
  EXPECT_EQ(list->SelectedIndices().size(), items.size());
  EXPECT_EQ(list->TopIndex(), 0);

  auto combo = plat::FormControls().CreateDropDownList(&form_, {items, false, -1, 0});
  combo->SetTop(100);
  combo->SetFocus();
  system_.PressKey(form_, plat::Key::End);
  system_.PressKey(form_, plat::Key::F1 + 3);
  ASSERT_TRUE(combo->DroppedDown());
  // End on the closed list chose item 99999, and opening shows it as the last visible row: with
  // eight rows the top one is 99992.
  EXPECT_EQ(combo->PopupList()->TopIndex(), 100000 - combo->DropDownCount());
  // Nothing is compared here; the drawing has to finish with lists of this length.
  system_.Render(form_);
}

// checked is indexed by control number. clicks counts OnClick calls, which also come when the
// state stays the same: clicking a checked radio again still counts.
struct ToggleCase {
  const char* what;
  std::vector<Act> acts;  // ClickRow n: click control n; Key: to the focused one
  std::vector<bool> checked;
  int clicks;
};

// Controls 0 and 1 are radio buttons of one group, 2 a radio on its own, 3
// a check box.
TEST_F(ChoiceTest, CheckBoxAndRadioToggling) {
  // In the last case Shift+Tab goes back from control 3 to 2 and then to 1, where Space checks the
  // radio. The click and the Space make 2; the Tabs add none.
  const std::vector<ToggleCase> cases = {
      {"a click checks a check box", {Row(3)}, {false, false, false, true}, 1},
      {"a second click clears it", {Row(3), Row(3)}, {false, false, false, false}, 2},
      {"Space toggles the focused one",
       {Row(3), Key(plat::Key::Space)},
       {false, false, false, false},
       2},
      {"a radio unchecks its group", {Row(0), Row(1)}, {false, true, false, false}, 2},
      {"a radio outside the group leaves it", {Row(0), Row(2)}, {true, false, true, false}, 2},
      {"clicking a checked radio keeps it checked",
       {Row(1), Row(1)},
       {false, true, false, false},
       2},
      {"Space checks a radio",
       {Row(3), Key(plat::Key::Tab, kShift), Key(plat::Key::Tab, kShift), Key(plat::Key::Space)},
       {false, true, false, true},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the buttons, so it is destroyed after them and each can still leave its
    // group.
    plat::TRadioGroup group;
    std::vector<std::unique_ptr<plat::TToggleButton>> controls;
    controls.push_back(plat::FormControls().CreateRadioButton(&form_, &group, false));
    controls.push_back(plat::FormControls().CreateRadioButton(&form_, &group, false));
    controls.push_back(plat::FormControls().CreateRadioButton(&form_, nullptr, false));
    controls.push_back(plat::FormControls().CreateCheckBox(&form_, false));
    int clicks = 0;
    for (size_t i = 0; i < controls.size(); ++i) {
      // Controls stand 30 pixels apart and are clicked 6 pixels in from the left and top: control
      // 2 at x 66.
      controls[i]->SetLeft(static_cast<int>(i) * 30);
      controls[i]->OnClick = [&](plat::TControl*) { ++clicks; };
    }
    for (const Act& a : c.acts) {
      if (a.kind == Act::ClickRow)
        system_.Click(form_, a.a * 30 + 6, 6);
      else
        system_.PressKey(form_, a.a, a.shift);
    }
    std::vector<bool> checked;
    for (const auto& t : controls) checked.push_back(t->Checked());
    EXPECT_EQ(checked, c.checked);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(ChoiceTest, ToggleReleasedOutsideOrDisabledDoesNothing) {
  auto box = plat::FormControls().CreateCheckBox(&form_, false);
  // The press lands inside the 13 by 13 box and the release far outside it, so the press must not
  // count as a click.
  system_.MouseDown(form_, 5, 5);
  system_.MouseMove(form_, 100, 100, plat::ssLeft);
  system_.MouseUp(form_, 100, 100);
  EXPECT_FALSE(box->Checked());
  box->SetEnabled(false);
  system_.Click(form_, 5, 5);
  EXPECT_FALSE(box->Checked());
}

TEST_F(ChoiceTest, RadioGroupKeepsOneCheckedAndOutlivesItsMembers) {
  auto group = std::make_unique<plat::TRadioGroup>();
  auto a = plat::FormControls().CreateRadioButton(&form_, group.get(), true);
  // Both ask to be checked at creation; the later one wins and unchecks the first.
  auto b = plat::FormControls().CreateRadioButton(&form_, group.get(), true);
  EXPECT_FALSE(a->Checked());
  EXPECT_EQ(group->Checked(), b.get());
  // A destroyed button takes itself out of the group, leaving one member and no dangling pointer
  // to b.
  b.reset();
  EXPECT_EQ(group->Members().size(), 1u);
  // Destroying the group first clears the pointer in its remaining member, so checking that button
  // afterwards must not touch the freed group.
  group.reset();
  EXPECT_EQ(a->Group(), nullptr);
  a->SetChecked(true);  // no group to reach any more
}

// Sizes follow the character cell of each control's font, the way a page's
// controls are measured: width of "A" times the characters asked for.
TEST_F(ChoiceTest, FactorySizesControlsFromTheirFont) {
  plat::TGlyphWidths g;
  auto edit = plat::FormControls().CreateEdit(&form_, {"", false, 0, 10});
  // These widths are taken from the edit's font and reused for the memo and the drop-down list, so
  // the checks rely on all three having the same one.
  g.Use(edit->Font());
  EXPECT_EQ(edit->Width(), g.Width('A') * 10 + 5);
  // With no character count given, the width is a fixed 120.
  EXPECT_EQ(plat::FormControls().CreateEdit(&form_, {})->Width(), 120);

  auto memo =
      plat::FormControls().CreateMemo(&form_, {"", 3, 12, false, plat::TScrollStyle::ssBoth});
  // The inner rectangle is checked because the memo also has scroll bars. The options give 3 rows
  // before 12 columns, so 12 goes into the width and 3 into the height.
  EXPECT_EQ(memo->InnerRect().Width(), g.Width('A') * 12 + 5);
  EXPECT_EQ(memo->InnerRect().Height(), g.Height() * 3 + 5);

  // With -1 for the rows the factory picks the number: eight for these ten items, two for two, and
  // still one for an empty list.
  auto many = plat::FormControls().CreateListBox(&form_, {kTen, true, -1, 0});
  EXPECT_EQ(many->VisibleRows(), 8);
  auto few = plat::FormControls().CreateListBox(&form_, {{"x", "y"}, false, -1, 0});
  EXPECT_EQ(few->VisibleRows(), 2);
  EXPECT_EQ(few->ItemIndex(), 0);
  auto none = plat::FormControls().CreateListBox(&form_, {{}, false, -1, 0});
  // A single-selection list starts on row 0 if it has one; without items there is no current row.
  EXPECT_EQ(none->ItemIndex(), -1);
  EXPECT_EQ(none->VisibleRows(), 1);

  auto combo = plat::FormControls().CreateDropDownList(&form_, {{}, false, -1, 7});
  EXPECT_EQ(combo->Width(), g.Width('A') * 7 + 30);
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(plat::FormControls().CreateCheckBox(&form_, true)->BoundsRect(),
            (plat::TRect{0, 0, 13, 13}));
  auto button = plat::FormControls().CreateButton(&form_, "Submit");
  // The button is measured with its own font: the caption's width plus 20, and the font's height
  // plus 8.
  plat::TGlyphWidths bg;
  bg.Use(button->Font());
  EXPECT_EQ(button->Width(), bg.RunWidth("Submit") + 20);
  EXPECT_EQ(button->Height(), bg.Height() + 8);
}

}  // namespace
