// Edit boxes and memos driven through the headless form: keys, typing,
// selection and the clipboard, each case a row of (box, actions -> text,
// selection, clipboard, change notifications); then the memo's wrapping and
// scrolling, which depend on the font's widths.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/CodePage.h"
#include "platform/core/Form.h"
#include "platform/core/FormControlFactory.h"
#include "platform/headless/HeadlessToolkit.h"

namespace {

using plat::TShiftState;

// One user action. A Key step uses key and shift and leaves text empty; a Type step uses only
// text. The case loop branches on kind, so a new kind needs a branch there as well.
struct Step {
  enum Kind { Key, Type } kind;
  int key = 0;
  TShiftState shift = 0;
  std::string text;
};
Step K(int key, TShiftState shift = 0) { return {Step::Key, key, shift, {}}; }
Step T(std::string text) { return {Step::Type, 0, 0, std::move(text)}; }

// Edit and Password both go through CreateEdit and differ only in the password flag; Memo takes a
// separate path through CreateMemo.
enum class Box { Edit, Password, Memo };

// The rows of kTextCases fill this by position, so a field added or moved here shifts the meaning
// of the values in them.
struct TextCase {
  const char* what;
  Box box;
  // 0 sets no limit: the first row types five characters with it. Only the edit box path reads
  // this value; the memo rows carry 0.
  int maxLength;
  std::string initial;
  std::vector<Step> steps;
  std::string text;  // Text() afterwards (a memo's lines joined by CR LF)
  // Offset counted in the box's own characters, where a memo's line break is one. Typing "ab",
  // Enter, "cd" leaves the caret at 5, although Text() with its CR LF is six characters long.
  int selStart;
  int selLength;
  std::string clipboard;  // "keep" stands for the text put there before
  // Each typed character that goes in counts once, and a paste counts once however long it is:
  // "pw" typed and "keep" pasted make 3. Refused input, such as Backspace at the start, counts
  // nothing.
  int changes;            // OnChange notifications
};

constexpr TShiftState kShift = plat::ssShift, kCtrl = plat::ssCtrl;

class TextBoxTest : public ::testing::TestWithParam<TextCase> {
 protected:
  plat::headless::HeadlessSystem& system_ = plat::headless::HeadlessSystem::Install();
};

TEST_P(TextBoxTest, ActionsGiveTextSelectionAndClipboard) {
  const TextCase& c = GetParam();
  plat::TForm form;
  form.SetClientSize(300, 200);
  std::unique_ptr<plat::TTextBox> box;
  if (c.box == Box::Memo) {
    // The memo's initial text may hold bare LF breaks; the expected text in the rows still has CR
    // LF, because Text() joins the lines that way.
    box = plat::FormControls().CreateMemo(&form,
                                          {c.initial, 5, 30, false, plat::TScrollStyle::ssBoth});
  } else {
    plat::TEditOptions o;
    o.text = c.initial;
    o.password = c.box == Box::Password;
    o.maxLength = c.maxLength;
    box = plat::FormControls().CreateEdit(&form, o);
  }
  int changes = 0;
  // Attached after the box has received its initial text, so only changes made by the steps are
  // counted.
  box->OnChange = [&](plat::TControl*) { ++changes; };
  // Set again for every case, since an earlier one may have copied or cut. Rows that paste without
  // copying first insert these four characters.
  system_.clipboard = u"keep";
  form.Show();
  box->SetFocus();
  // Puts the caret before the first character whatever the focus change selected, so that each
  // row's steps start from the same place.
  box->SetSelection(0, 0);
  // Steps go to the form, not to the box, so they reach it only through the focus set above.
  for (const Step& s : c.steps) {
    if (s.kind == Step::Key)
      system_.PressKey(form, s.key, s.shift);
    else
      system_.TypeText(form, s.text);
  }
  EXPECT_EQ(box->Text(), c.text);
  EXPECT_EQ(box->SelStart(), c.selStart);
  EXPECT_EQ(box->SelLength(), c.selLength);
  // The clipboard holds UTF-16 while the rows hold byte strings, hence the conversion before
  // comparing.
  EXPECT_EQ(plat::FromUtf16(system_.clipboard), c.clipboard);
  EXPECT_EQ(changes, c.changes);
}

// Some rows traced: with limit 6 and "abcd" present, pasting "keep" has room for two characters
// and gives "abcdke". Of the eight bytes typed in the control character row, four survive and give
// four changes. In the column row the caret goes from 11 to 6, the end of "x", then to 4: the
// second Up returns to column 4, not to the short line's column 1.
const TextCase kTextCases[] = {
    {"typing goes in at the caret", Box::Edit, 0, "", {T("hello")}, "hello", 5, 0, "keep", 5},
    {"Delete and Backspace take one character each side",
     Box::Edit,
     0,
     "hello",
     {K(plat::Key::Delete), K(plat::Key::End), K(plat::Key::Back)},
     "ell",
     3,
     0,
     "keep",
     2},
    {"Backspace at the start and Delete at the end change nothing",
     Box::Edit,
     0,
     "ab",
     {K(plat::Key::Back), K(plat::Key::End), K(plat::Key::Delete)},
     "ab",
     2,
     0,
     "keep",
     0},
    {"Ctrl+Shift+Right selects a word and its space; typing replaces it",
     Box::Edit,
     0,
     "hello world",
     {K(plat::Key::Right, kCtrl | kShift), T("X")},
     "Xworld",
     1,
     0,
     "keep",
     1},
    {"Shift+arrows select back from the end",
     Box::Edit,
     0,
     "hello",
     {K(plat::Key::End), K(plat::Key::Left, kShift), K(plat::Key::Left, kShift)},
     "hello",
     3,
     2,
     "keep",
     0},
    {"Ctrl+Alt (AltGr) letters are no shortcuts",
     Box::Edit,
     0,
     "ab",
     {K('A', kCtrl | plat::ssAlt), K('X', kCtrl | plat::ssAlt)},
     "ab",
     0,
     0,
     "keep",
     0},
    {"a plain arrow over a selection lands on its edge",
     Box::Edit,
     0,
     "hello",
     {K('A', kCtrl), K(plat::Key::Left)},
     "hello",
     0,
     0,
     "keep",
     0},
    {"Shift+Home selects to the start",
     Box::Edit,
     0,
     "hello",
     {K(plat::Key::Right), K(plat::Key::Right), K(plat::Key::Home, kShift)},
     "hello",
     0,
     2,
     "keep",
     0},
    {"Ctrl+Left steps back word by word",
     Box::Edit,
     0,
     "one two three",
     {K(plat::Key::End), K(plat::Key::Left, kCtrl), K(plat::Key::Left, kCtrl)},
     "one two three",
     4,
     0,
     "keep",
     0},
    {"maximum length stops typing", Box::Edit, 5, "", {T("abcdefg")}, "abcde", 5, 0, "keep", 5},
    {"maximum length cuts a paste to the room left",
     Box::Edit,
     6,
     "abcd",
     {K(plat::Key::End), K('V', kCtrl)},
     "abcdke",
     6,
     0,
     "keep",
     1},
    {"maximum length leaves a longer preset text alone",
     Box::Edit,
     2,
     "abcd",
     {K(plat::Key::End), T("x")},
     "abcd",
     4,
     0,
     "keep",
     0},
    {"copy, then paste at the end",
     Box::Edit,
     0,
     "abc",
     {K('A', kCtrl), K('C', kCtrl), K(plat::Key::End), K('V', kCtrl)},
     "abcabc",
     6,
     0,
     "abc",
     1},
    {"cut empties the selection into the clipboard",
     Box::Edit,
     0,
     "abc def",
     {K(plat::Key::End), K(plat::Key::Left, kShift | kCtrl), K('X', kCtrl)},
     "abc ",
     4,
     0,
     "def",
     1},
    {"Shift+Delete cuts too",
     Box::Edit,
     0,
     "abc",
     {K('A', kCtrl), K(plat::Key::Delete, kShift)},
     "",
     0,
     0,
     "abc",
     1},
    {"a password box lets nothing be copied or cut out",
     Box::Password,
     0,
     "secret",
     {K('A', kCtrl), K('C', kCtrl), K('X', kCtrl)},
     "secret",
     0,
     6,
     "keep",
     0},
    {"a password box still takes typing and pastes",
     Box::Password,
     0,
     "",
     {T("pw"), K('V', kCtrl)},
     "pwkeep",
     6,
     0,
     "keep",
     3},
    {"control characters typed are dropped, 8-bit ones kept",
     Box::Edit,
     0,
     "",
     {T("a\x03\x1b\r\tb\xe9\xff")},
     "ab\xe9\xff",
     4,
     0,
     "keep",
     4},
    {"Enter adds nothing to an edit box",
     Box::Edit,
     0,
     "ab",
     {K(plat::Key::Return)},
     "ab",
     0,
     0,
     "keep",
     0},
    {"Enter breaks a memo line",
     Box::Memo,
     0,
     "",
     {T("ab"), K(plat::Key::Return), T("cd")},
     "ab\r\ncd",
     5,
     0,
     "keep",
     5},
    {"memo Up and Down keep the column over a short line",
     Box::Memo,
     0,
     "abcd\nx\nabcd",
     {K(plat::Key::End, kCtrl), K(plat::Key::Up), K(plat::Key::Up)},
     "abcd\r\nx\r\nabcd",
     4,
     0,
     "keep",
     0},
    {"memo Up on the first line stays",
     Box::Memo,
     0,
     "abcd\nx",
     {K(plat::Key::Right), K(plat::Key::Up)},
     "abcd\r\nx",
     1,
     0,
     "keep",
     0},
    {"memo Home and Shift+End work on the caret's line",
     Box::Memo,
     0,
     "ab\ncd",
     {K(plat::Key::End, kCtrl), K(plat::Key::Home), K(plat::Key::End, kShift)},
     "ab\r\ncd",
     3,
     2,
     "keep",
     0},
    {"Backspace at a line start joins the lines",
     Box::Memo,
     0,
     "ab\r\ncd",
     {K(plat::Key::Down), K(plat::Key::Back)},
     "abcd",
     2,
     0,
     "keep",
     1},
    {"memo copies line breaks as CR LF",
     Box::Memo,
     0,
     "ab\ncd",
     {K('A', kCtrl), K('C', kCtrl)},
     "ab\r\ncd",
     0,
     5,
     "ab\r\ncd",
     0},
    {"memo pastes the clipboard at the caret",
     Box::Memo,
     0,
     "",
     {K('V', kCtrl)},
     "keep",
     4,
     0,
     "keep",
     1},
};

// Each row becomes a test of its own, numbered by its position in the array, so inserting a row in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, TextBoxTest, ::testing::ValuesIn(kTextCases));

// Word steps and the word a double click takes, on the editor alone: runs
// of letters, of punctuation and of spaces are each a step, a line break
// is a step of its own.
TEST(TextEditorTest, WordBoundaries) {
  // pos is an offset into text. left and right are the targets of a word step from there;
  // wordStart and wordEnd bound the word as a half-open range, equal when there is none.
  struct Case {
    const char* text;
    size_t pos;
    size_t left, right;
    size_t wordStart, wordEnd;
  };
  // A step right crosses the word and the spaces behind it: from 2 in "caf\xe9 bar" it lands on 5.
  // A step left crosses spaces and then the word before them: from 4 in "one two" it lands on 0.
  // Between two runs, WordAt prefers the one made of letters: at 3 in "one  two" it takes "one",
  // on the left, and at 2 in "a.b" it takes "b", on the right. With no letter on either side it
  // returns an empty range at pos, as on the blank line of "ab\n\ncd".
  const Case cases[] = {
      {"one two", 5, 4, 7, 4, 7},
      {"one two", 4, 0, 7, 4, 7},
      {"one  two", 3, 0, 5, 0, 3},
      {"a.b", 1, 0, 2, 0, 1},
      {"a.b", 2, 1, 3, 2, 3},
      {"ab\ncd", 3, 2, 5, 3, 5},
      {"ab\ncd", 2, 0, 3, 0, 2},
      {"ab\n\ncd", 3, 2, 4, 3, 3},
      {"x  ", 3, 0, 3, 3, 3},
      {"caf\xe9 bar", 2, 0, 5, 0, 4},
      {"", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.pos));
    plat::TTextEditor e(plat::TTextEditor::TLines::Multi);
    e.SetText(c.text);
    EXPECT_EQ(e.WordLeft(c.pos), c.left);
    EXPECT_EQ(e.WordRight(c.pos), c.right);
    EXPECT_EQ(e.WordAt(c.pos), std::make_pair(c.wordStart, c.wordEnd));
  }
}

// Tests add their boxes to a form that is already shown. The boxes are locals of the test body, so
// they are destroyed before the fixture's form.
class MemoLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetClientSize(400, 300);
    form_.Show();
  }
  // Declared before form_, because members are initialised in this order and the headless system
  // has to be installed by the time the form is constructed.
  plat::headless::HeadlessSystem& system_ = plat::headless::HeadlessSystem::Install();
  plat::TForm form_;
};

// The widths the boxes lay text out with are the screen surface's, however
// the bytes are first asked for (alone, in a run, again), they follow a
// change of font, and asking leaves the surface's own font as it was.
TEST_F(MemoLayoutTest, GlyphWidthsAreTheSurfacesForEveryByteAndFont) {
  plat::Canvas& screen = plat::Graphics().ScreenCanvas();
  // Differs from both measured fonts, so a measurement that left its own font on the shared screen
  // canvas would show in the SameShape check.
  const plat::TFont kept("Times New Roman", 12);
  screen.SetFont(kept);
  const plat::TFont fonts[] = {plat::TFont("Arial", 10), plat::TFont("Courier New", 17, plat::clWindowText, plat::fsBold)};
  // Puts the canvas font back after measuring; otherwise this helper itself would upset the check
  // on the kept font.
  auto surfaceWidth = [&](const plat::TFont& font, char c) {
    plat::TFont saved = screen.Font();
    screen.SetFont(font);
    const int w = screen.TextRunWidth(&c, 1);
    screen.SetFont(saved);
    return w;
  };
  // One object serves both fonts, so the second pass fails if widths remembered for the first
  // survive Use().
  plat::TGlyphWidths g;
  for (const plat::TFont& font : fonts) {
    SCOPED_TRACE(font.Name());
    g.Use(font);
    // The run is asked for before any single byte. It must equal the sum of its characters'
    // widths, with "m" counted twice.
    EXPECT_EQ(g.RunWidth("Wide mm"), surfaceWidth(font, 'W') + surfaceWidth(font, 'i') +
                                         surfaceWidth(font, 'd') + surfaceWidth(font, 'e') +
                                         surfaceWidth(font, ' ') + 2 * surfaceWidth(font, 'm'));
    // W, m and i were already measured as part of the run; the other bytes are asked for here for
    // the first time. The values are ints so that 0xE9 and 0xFF fit and a failure prints a number.
    for (int b : {int{'W'}, int{'m'}, int{'i'}, int{'.'}, 0xE9, 0x01, 0xFF}) {
      const char c = static_cast<char>(b);
      EXPECT_EQ(g.Width(c), surfaceWidth(font, c)) << b;
    }
    EXPECT_TRUE(screen.Font().SameShape(kept));
  }
}

TEST_F(MemoLayoutTest, PastedLineBreaksOfEveryKindBecomeLines) {
  auto memo = plat::FormControls().CreateMemo(&form_, {});
  // Holds CR LF, a lone CR and a lone LF. The pair must count as one break; taken as two, it would
  // put an empty line after "one".
  system_.clipboard = u"one\r\ntwo\rthree\nfour";
  memo->SetFocus();
  system_.PressKey(form_, 'V', plat::ssCtrl);
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"one", "two", "three", "four"}));
}

// The box is as wide as "aaa bbb " plus its margins: the row breaks after
// the space, the text keeps one line, and End stops before the hanging space.
TEST_F(MemoLayoutTest, WordWrapBreaksAfterTheLastSpaceThatFits) {
  plat::TMemoOptions o;
  o.wordWrap = true;
  o.scrollBars = plat::TScrollStyle::ssVertical;
  auto memo = plat::FormControls().CreateMemo(&form_, o);
  plat::TGlyphWidths g;
  g.Use(memo->Font());
  // Measured without the trailing space, so the space after "bbb" has to hang past the row's end
  // rather than push the word down.
  memo->SetClientSize(g.RunWidth("aaa bbb") + 2, g.Height() * 4);
  memo->SetText("aaa bbb ccc ddd");
  EXPECT_EQ(memo->ShownLineCount(), 2);
  // Wrapped rows are layout only: two rows are shown, but the text is still a single line with no
  // break added.
  EXPECT_EQ(memo->Lines().size(), 1u);
  EXPECT_EQ(memo->Text(), "aaa bbb ccc ddd");
  memo->SetFocus();
  memo->SetSelection(0, 0);
  system_.PressKey(form_, plat::Key::End);
  // The first row holds offsets 0 to 7 with the space at 7, so End stops in front of it; offset 8
  // already belongs to the second row.
  EXPECT_EQ(memo->CaretPosition(), 7);
  system_.PressKey(form_, plat::Key::Down);
  // The second row starts at 8 and "ccc ddd" has seven characters, so its end is 8 + 7 = 15.
  EXPECT_EQ(memo->CaretPosition(), 15);

  // A word wider than the box breaks where it must, one row at a time.
  memo->SetText(std::string(40, 'm'));
  EXPECT_GT(memo->ShownLineCount(), 2);
  memo->SetWordWrap(false);
  EXPECT_EQ(memo->ShownLineCount(), 1);
}

TEST_F(MemoLayoutTest, CaretWheelAndBarScrollTheLines) {
  auto memo = plat::FormControls().CreateMemo(&form_, {});
  // The row count depends on the font's height, so the scroll positions below are worked out from
  // it instead of being written as fixed numbers.
  int rows = memo->VisibleLines();
  ASSERT_GE(rows, 3);
  memo->SetFocus();
  for (int i = 0; i < 20; ++i) {
    // No Enter before the first number, which makes twenty lines and not twenty-one.
    if (i) system_.PressKey(form_, plat::Key::Return);
    system_.TypeText(form_, std::to_string(i));
  }
  EXPECT_EQ(memo->ShownLineCount(), 20);
  EXPECT_EQ(memo->TopLine(), 20 - rows);

  const plat::TPoint o = memo->FormOrigin();
  // Mouse positions are in form coordinates, hence the memo's origin. One notch of 120 moves the
  // view three lines towards the top.
  system_.Wheel(form_, o.X + 10, o.Y + 10, 120);
  EXPECT_EQ(memo->TopLine(), 20 - rows - 3);
  // The down arrow of the vertical bar: inside the edge, above the corner.
  const int t = plat::TScrollBar::kThickness;
  // Counted from the lower right corner: 2 pixels of edge, then across half the vertical bar;
  // upwards, the edge, the corner of thickness t, and half the arrow. The click moves one line
  // down, turning the -3 above into -2.
  system_.Click(form_, o.X + memo->Width() - 2 - t / 2, o.Y + memo->Height() - 2 - t - t / 2);
  EXPECT_EQ(memo->TopLine(), 20 - rows - 2);
  system_.PressKey(form_, plat::Key::Home, plat::ssCtrl);
  EXPECT_EQ(memo->TopLine(), 0);
}

TEST_F(MemoLayoutTest, LongLineScrollsSidewaysWithoutWrap) {
  auto memo = plat::FormControls().CreateMemo(&form_, {});
  memo->SetFocus();
  system_.TypeText(form_, std::string(200, 'w'));
  EXPECT_GT(memo->ScrollLeft(), 0);
  system_.PressKey(form_, plat::Key::Home);
  EXPECT_EQ(memo->ScrollLeft(), 0);
}

// A megabyte on one line and a hundred thousand short lines: laid out,
// scrolled to the caret and painted without trouble.
TEST_F(MemoLayoutTest, HugeTextsStayUsable) {
  auto memo = plat::FormControls().CreateMemo(&form_, {});
  memo->SetText(std::string(1 << 20, 'x'));
  memo->SetFocus();
  system_.PressKey(form_, plat::Key::End, plat::ssCtrl);
  EXPECT_GT(memo->ScrollLeft(), 0);
  std::string lines;
  // The last pair also ends in a break, so an empty line follows it and the count is 100001.
  for (int i = 0; i < 100000; ++i) lines += "ab\r\n";
  memo->SetText(lines);
  system_.PressKey(form_, plat::Key::End, plat::ssCtrl);
  EXPECT_EQ(memo->ShownLineCount(), 100001);
  EXPECT_EQ(memo->TopLine(), 100001 - memo->VisibleLines());
  // Nothing is compared here; the painting only has to complete with the view at the far end of
  // the text.
  system_.Render(form_);
}

TEST_F(MemoLayoutTest, EditBoxGivesEnterToItsKeyHandlerAndSelectsAllWhenTabbedInto) {
  auto edit = plat::FormControls().CreateEdit(&form_, {"abc", false, 0, 0});
  auto button = plat::FormControls().CreateButton(&form_, "Go");
  button->SetLeft(200);
  int enters = 0;
  // The handler counts the key but leaves it unchanged, so it is the edit box itself that adds
  // nothing for Enter.
  edit->OnKeyDown = [&](plat::TControl*, int& key, plat::TShiftState) {
    if (key == plat::Key::Return) ++enters;
  };
  // Focus starts on the button so that Tab has to move it to the edit box; a direct SetFocus would
  // not exercise tabbing in.
  button->SetFocus();
  system_.PressKey(form_, plat::Key::Tab);
  ASSERT_TRUE(edit->Focused());
  EXPECT_EQ(edit->SelLength(), 3);
  // The whole text is selected at this point, so an Enter that was inserted would replace "abc"
  // and show in the last check.
  system_.PressKey(form_, plat::Key::Return);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(edit->Text(), "abc");
}

TEST_F(MemoLayoutTest, MouseDragSelectsAndDoubleClickTakesAWord) {
  auto edit = plat::FormControls().CreateEdit(&form_, {"one two three", false, 0, 0});
  edit->SetBounds(10, 10, 300, 22);
  plat::TGlyphWidths g;
  g.Use(edit->Font());
  // Text starts 2 (edge) + 1 (margin) pixels in; aim at character middles.
  auto xOf = [&](const std::string& before) { return 10 + 3 + g.RunWidth(before) + 1; };
  // xOf gives a point one pixel past the end of the text passed in, which falls to the caret
  // position right after that text: 1 for "o", 6 for "one tw". The drag therefore selects offsets
  // 1 to 6, "ne tw".
  system_.MouseMove(form_, xOf("o"), 20);
  system_.MouseDown(form_, xOf("o"), 20);
  system_.MouseMove(form_, xOf("one tw"), 20);
  system_.MouseUp(form_, xOf("one tw"), 20);
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->SelStart(), 1);
  EXPECT_EQ(edit->SelText(), "ne tw");
  // The same point lies inside the word at offsets 4 to 7, so the double click replaces the
  // dragged selection with "two".
  system_.DoubleClick(form_, xOf("one tw"), 20);
  EXPECT_EQ(edit->SelText(), "two");
}

}  // namespace
