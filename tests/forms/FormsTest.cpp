// Forms in whole pages: what a submission carries after what the user did,
// resets, radio groups, focus moving with Tab, the dump's controls, and
// pages that ask for more than any control should hold.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/FormControls.h"
#include "forms/HtmlForm.h"
#include "tests/support/JsonValue.h"
#include "tests/viewer/ViewerFixture.h"
#include "viewer/LayoutDump.h"

using testing_support::JsonValue;

namespace {

// One delivered submission, copied out of the OnFormSubmit arguments so a test can still compare
// it after the callback has returned. Each entry of results is one "name=value" line.
struct Sent {
  std::string action, target, encType, method;
  std::vector<std::string> results;
};

// Common ground for the form tests: a test shows a page, drives it through system_ with clicks and
// keys, lets posted work run, and then reads what the submit callback collected in sent_.
class FormsTest : public ViewerFixture {
 protected:
  // The base set-up has to stay first, because the lines after it use form_ and view_, which
  // belong to the base class.
  void SetUp() override {
    ViewerFixture::SetUp();
    form_->SetOuterBounds(0, 0, 600, 400);
    view_->OnFormSubmit = [this](TPageView*, const std::string& action, const std::string& target,
                                 const std::string& encType, const std::string& method,
                                 const std::vector<std::string>& results) {
      // Submissions are appended, not overwritten, so a test can count them as well as look at the
      // latest.
      sent_.push_back({action, target, encType, method, results});
    };
  }
  // The n-th control of kind T in page order.
  template <class T>
  T& Nth(int n = 0) {
    // The count drops only when the cast succeeds, so other kinds of control don't use it up. With
    // edit, check box, edit and n = 1, the first edit lowers n to 0, the check box is passed over
    // and the second edit is returned.
    for (TFormControlObj* placed : view_->Document().PlacedControls)
      if (auto* control = dynamic_cast<T*>(placed); control && n-- == 0) return *control;
    // ADD_FAILURE only records the message and lets execution go on. The throw is needed as well,
    // since a function returning a reference has nothing to hand back here.
    ADD_FAILURE() << "no such control";
    throw std::runtime_error("no such control");
  }
  // A real click in the middle of a control's platform control.
  void ClickOn(TPageControl& control) {
    // Painting comes first because it puts the platform controls in place, and both the visibility
    // check and the click position below depend on that.
    Paint();
    plat::TControl* platform = control.Platform();
    // A failed ASSERT leaves just this helper, not the test that called it, so the test runs on
    // without its click and tends to report a second failure.
    ASSERT_NE(platform, nullptr);
    ASSERT_TRUE(platform->Showing()) << "control not on screen";
    plat::TPoint p = platform->FormOrigin();
    // The click is given in the form's coordinates: the control's top left corner plus half its
    // size.
    system_->Click(*form_, p.X + platform->Width() / 2, p.Y + platform->Height() / 2);
  }
  // Here n counts every button control on the page, not just submit buttons: on a page with a
  // reset button first, Submit(1) presses the submit button. RunPosted is needed because the
  // submission is posted by the click and reaches sent_ only when posted work runs.
  void Submit(int n = 0) {
    ClickOn(Nth<TButtonControl>(n));
    system_->RunPosted();
  }
  std::vector<Sent> sent_;
};

using Action = std::function<void()>;

// One row of the submission table. The results and method are compared with the last submission
// made by act, so a row that submits more than once has to check the earlier ones itself.
struct SubmitCase {
  const char* what;
  std::string page;
  Action act;  // ends with the submission
  std::vector<std::string> results;
  // Compared exactly, letter case included. "Get" is what a form without a method attribute
  // reports, while method=post arrives as "post" and method=multipart as "mult".
  std::string method = "Get";
};

}  // namespace

// Each row: a page, what the user does, and the lines the form sends.
TEST_F(FormsTest, SubmissionCarriesWhatTheUserLeftInTheControls) {
  // Shared by the rows in which the user does nothing but press the first button.
  auto submit = [this] { Submit(); };
  const std::vector<SubmitCase> cases = {
      {"edit value and named submit button last",
       "<form method=post action=find.cgi><input name=q value=hi><input type=submit name=go "
       "value=Send></form>",
       submit, {"q=hi", "go=Send"}, "post"},
      {"typed password, unnamed submit adds nothing",
       "<form><input type=password name=p><input type=submit></form>",
       [this] {
         // The click gives the password box the focus, without which the typed text would not go
         // there.
         ClickOn(Nth<TEditControl>());
         system_->TypeText(*form_, "s3cret");
         Submit();
       },
       {"p=s3cret"}},
      {"check boxes: clicked on, checked without value, unchecked",
       "<form><input type=checkbox name=c><input type=checkbox name=d checked>"
       "<input type=checkbox name=e value=x><input type=submit></form>",
       [this] {
         // Clicking c checks it. Neither c nor d has a value attribute, so both send "on", and e
         // stays unchecked and sends nothing even though it has a value.
         ClickOn(Nth<TCheckBoxControl>(0));
         Submit();
       },
       {"c=on", "d=on"}},
      {"radio group: a click unchecks the other of the same name, not the other form's",
       "<form><input type=radio name=x value=1 checked><input type=radio name=X value=2>"
       "<input type=submit></form><form><input type=radio name=x value=3 checked>"
       "<input type=submit></form>",
       [this] {
         // Index 1 is the button named X with value 2. Its group also holds the one named x, so
         // names are matched without regard to case, yet the result "X=2" keeps the spelling of
         // the control that is sent.
         ClickOn(Nth<TRadioControl>(1));
         Submit(0);
         // The table loop sees only the last submission, so the first form's result has to be
         // checked here, before the second form is submitted.
         EXPECT_EQ(sent_.back().results, (std::vector<std::string>{"X=2"}));
         Submit(1);
       },
       {"x=3"}},
      {"reset restores its own form only",
       "<form><input name=a value=one><input type=reset><input type=submit></form>"
       "<form><input name=b value=two></form>",
       [this] {
         // Controls are counted over the whole page: edit 0 is in the first form and edit 1 in the
         // second, while button 0 is the reset button and button 1 the submit button.
         Nth<TEditControl>(0).Edit().SetText("changed");
         Nth<TEditControl>(1).Edit().SetText("kept");
         ClickOn(Nth<TButtonControl>(0));
         EXPECT_EQ(Nth<TEditControl>(1).Edit().Text(), "kept");
         Submit(1);
       },
       {"a=one"}},
      {"multiple list: every selected option, value or else text",
       "<form><select name=s multiple><option value=1 selected>One<option>Two"
       "<option selected>Three</select><input type=submit></form>",
       submit, {"s=1", "s=Three"}},
      {"single list and drop-down: the later SELECTED wins, none selected gives the first",
       "<form><select name=d><option>A<option selected>B<option selected>C</select>"
       "<select name=e><option>F<option>G</select><select name=l size=3><option>P<option>Q"
       "</select><input type=submit></form>",
       submit, {"d=C", "e=F", "l=P"}},
      {"drop-down changed by the user",
       "<form><select name=d><option>A<option>B</select><input type=submit></form>",
       [this] {
         // Items count from zero, so 1 picks B.
         Nth<TComboControl>().Combo().SetItemIndex(1);
         Submit();
       },
       {"d=B"}},
      {"text area lines joined by CR LF",
       "<form><textarea name=t>first\nsecond</textarea><input type=submit></form>", submit,
       {"t=first\r\nsecond"}},
      {"soft-wrapped text area lines joined without breaks",
       "<form><textarea name=t wrap=soft>first\nsecond</textarea><input type=submit></form>",
       submit, {"t=firstsecond"}},
      {"quotes and 8-bit characters pass as typed",
       "<form><input type=hidden name='a\"b' value=\"x&quot;y \xE9\"><input name=\xE6 "
       "value=\"it's\"><input type=submit></form>",
       submit, {"a\"b=x\"y \xE9", "\xE6=it's"}},
      {"hidden and unnamed controls",
       "<form><input type=hidden name=h value=1><input value=v><input type=submit></form>",
       submit, {"h=1", "=v"}},
      {"Enter in an edit box submits; image point goes with one submission only",
       "<form method=multipart><input type=image name=map src=x.gif width=40 height=30><input name=q value=z></form>",
       [this] {
         // A click 12 right of and 7 below the picture's corner.
         Paint();
         // The picture is found through the layout dump, whose left and top are measured from the
         // paint panel. Adding the panel's own origin turns them into the form coordinates that
         // Click expects.
         JsonValue dump = JsonValue::Parse(DumpLayoutJson(*view_, {0, 0}));
         const JsonValue& image = dump["blocks"][0]["images"][0];
         plat::TPoint panel = view_->PaintPanel().FormOrigin();
         system_->Click(*form_, panel.X + static_cast<int>(image["left"].Int()) + 12,
                        panel.Y + static_cast<int>(image["top"].Int()) + 7);
         // No RunPosted stands between the click and this check, so the picture's submission must
         // have arrived by the time Click returns.
         ASSERT_EQ(sent_.size(), 1u);
         EXPECT_EQ(sent_[0].results, (std::vector<std::string>{"map.x=12", "map.y=7", "q=z"}));
         // Emptied so that the result checked by the loop can come only from the Enter key. Its
         // single line "q=z", without map.x and map.y, shows that the clicked point was not kept
         // for the next submission.
         sent_.clear();
         ClickOn(Nth<TEditControl>());
         system_->PressKey(*form_, plat::Key::Return);
         system_->RunPosted();
       },
       {"q=z"}, "mult"},
  };
  // All rows share one view, so sent_ is emptied before each page. Otherwise a row whose action
  // submits nothing would be judged by the previous row's result.
  for (const SubmitCase& c : cases) {
    SCOPED_TRACE(c.what);
    sent_.clear();
    Show(c.page);
    c.act();
    // This has to be an ASSERT, because back() on an empty vector is undefined. It also ends the
    // whole test, so later rows don't run after such a failure.
    ASSERT_FALSE(sent_.empty());
    EXPECT_EQ(sent_.back().results, c.results);
    EXPECT_EQ(sent_.back().method, c.method);
  }
}

TEST_F(FormsTest, SubmissionArrivesAfterTheClickAndCarriesTheFormsAttributes) {
  Show("<form action=go.htm target=side enctype=text/plain><input type=submit></form>");
  Paint();
  plat::TControl* button = Nth<TButtonControl>().Platform();
  plat::TPoint p = button->FormOrigin();
  // Press and release are sent separately, with no posted work run after them, so the test can
  // look at sent_ between the end of the click and the delivery.
  system_->MouseDown(*form_, p.X + 2, p.Y + 2);
  system_->MouseUp(*form_, p.X + 2, p.Y + 2);
  EXPECT_TRUE(sent_.empty()) << "delivered before the click finished";
  system_->RunPosted();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].action, "go.htm");
  EXPECT_EQ(sent_[0].target, "side");
  EXPECT_EQ(sent_[0].encType, "text/plain");
}

// The page has three runs of controls: a before the form, b inside it and c after it. Controls a
// and c don't share one implicit form, so three forms are expected in page order, the implicit
// ones with an empty action.
TEST_F(FormsTest, ControlsOutsideAFormGetAnImplicitFormEachRun) {
  Show("<input name=a><form action=x><input name=b></form><input name=c>");
  TSectionList& document = view_->Document();
  ASSERT_EQ(document.Forms.size(), 3u);
  std::vector<std::string> actions;
  for (auto& f : document.Forms) actions.push_back(static_cast<ThtmlForm&>(*f).ActionAddress);
  EXPECT_EQ(actions, (std::vector<std::string>{"", "x", ""}));
  // Comparing addresses shows that the control belongs to that very form object, not just to one
  // with equal attributes.
  EXPECT_EQ(&Nth<TEditControl>(0).OwnerForm, document.Forms[0].get());
  EXPECT_EQ(&Nth<TEditControl>(2).OwnerForm, document.Forms[2].get());
}

// The click handler gets the onclick text as written, quoted or not, in the order of the clicks.
// The box must still end up checked, so reporting the click doesn't replace its normal effect.
TEST_F(FormsTest, ObjectClickCarriesTheOnClickText) {
  std::vector<std::string> scripts;
  view_->OnObjectClick = [&](TPageView*, TFormControlObj*, const std::string& onClick) {
    scripts.push_back(onClick);
  };
  Show("<input type=checkbox onclick=\"tick()\"><input type=button value=B onclick=go()>");
  ClickOn(Nth<TCheckBoxControl>());
  ClickOn(Nth<TButtonControl>());
  EXPECT_EQ(scripts, (std::vector<std::string>{"tick()", "go()"}));
  EXPECT_TRUE(Nth<TCheckBoxControl>().Box().Checked());
}

TEST_F(FormsTest, TabMovesTheFocusThroughTheControlsInPageOrder) {
  Show("<input name=a> <input type=checkbox name=b> <select name=c><option>x</select>"
       "<textarea name=d></textarea> <input type=submit>");
  // Tab moves on from the control that has the focus, so the first edit is given it by a click.
  ClickOn(Nth<TEditControl>());
  std::vector<plat::TControl*> order = {
      Nth<TEditControl>().Platform(), Nth<TCheckBoxControl>().Platform(),
      Nth<TComboControl>().Platform(), Nth<TTextAreaControl>().Platform(),
      Nth<TButtonControl>().Platform()};
  ASSERT_TRUE(order[0]->Focused());
  // Starts at 1 because the first control already has the focus. The step to i = 4 leaves the text
  // area, so Tab has to move on there and not be typed as a character.
  for (size_t i = 1; i < order.size(); ++i) {
    system_->PressKey(*form_, plat::Key::Tab);
    EXPECT_TRUE(order[i]->Focused()) << "after Tab " << i;
  }
  // The focus is on the last control, index 4, so one step back lands on the text area at index 3.
  system_->PressKey(*form_, plat::Key::Tab, plat::ssShift);
  EXPECT_TRUE(order[3]->Focused()) << "Shift+Tab goes back";
}

TEST_F(FormsTest, TabReachesAControlBelowTheViewAndScrollsToIt) {
  Show("<input name=top>" + LongPage(80) + "<input name=bottom>");
  ClickOn(Nth<TEditControl>(0));
  // Off screen: hidden, or parked left of the panel so Tab can reach it.
  plat::TControl* below = Nth<TEditControl>(1).Platform();
  // Both states count as off screen: hidden, or placed so far left that its right edge is at or
  // before zero. Without this check the page might already fit the view, and the scroll test below
  // would prove nothing.
  ASSERT_TRUE(!below->Showing() || below->Left() + below->Width() <= 0);
  system_->PressKey(*form_, plat::Key::Tab);
  EXPECT_TRUE(Nth<TEditControl>(1).Platform()->Focused());
  // Controls take their new places when painted, so positions are read only after this.
  Paint();
  EXPECT_GT(view_->VerticalPosition(), 0);
  plat::TControl* bottom = Nth<TEditControl>(1).Platform();
  EXPECT_TRUE(bottom->Showing());
  // The box has to lie wholly within the panel's height; a partly visible one would fail here or
  // on the next line.
  EXPECT_GE(bottom->Top(), 0);
  EXPECT_LE(bottom->Top() + bottom->Height(), view_->PaintPanel().Height());
  EXPECT_FALSE(Nth<TEditControl>(0).Platform()->Showing()) << "scrolled away, so hidden";
}

// A paint of part of the window (a hover, an animation frame) leaves the
// controls outside it standing where the last paint over them put them:
// entering a control then parks none of them as if they were off screen.
TEST_F(FormsTest, APartialPaintLeavesTheControlsOutsideItStanding) {
  Show("<input name=a><p>one<p>two<p>three<p>four<p><input name=b>");
  Paint();
  plat::TControl* a = Nth<TEditControl>(0).Platform();
  plat::TControl* b = Nth<TEditControl>(1).Platform();
  ASSERT_TRUE(b->Showing());
  const plat::TPoint aAt = a->FormOrigin(), bAt = b->FormOrigin();
  // The strip invalidated below starts 2 under a and ends 2 above b. A gap of at least 11
  // therefore leaves a strip at least 7 high that touches neither control.
  ASSERT_GT(bAt.Y - (aAt.Y + a->Height()), 10);
  form_->InvalidateArea({0, aAt.Y + a->Height() + 2, form_->ClientWidth(), bAt.Y - 2});
  Paint();
  ClickOn(Nth<TEditControl>(0));
  EXPECT_TRUE(a->Focused());
  EXPECT_TRUE(b->Showing());
  EXPECT_EQ(b->FormOrigin().X, bAt.X);
  EXPECT_EQ(b->FormOrigin().Y, bAt.Y);
}

TEST_F(FormsTest, DumpListsEachControlWithItsStateAndPlace) {
  Show("<form><input name=q value=\"a\xE9\"> <input type=checkbox name=c checked>"
       "<select name=s multiple><option>x<option selected>y</select></form>");
  Paint();
  JsonValue dump = JsonValue::Parse(DumpLayoutJson(*view_, {0, 0}));
  const JsonValue& controls = dump["blocks"][0]["controls"];
  ASSERT_EQ(controls.size(), 3u);
  EXPECT_EQ(controls[0]["kind"].Str(), "edit");
  // The page's single byte E9 must come out as the two UTF-8 bytes C3 A9, since the dump is JSON
  // text.
  EXPECT_EQ(controls[0]["value"].Str(), "a\xC3\xA9");
  EXPECT_EQ(controls[1]["kind"].Str(), "checkbox");
  EXPECT_TRUE(controls[1]["checked"].Bool());
  EXPECT_EQ(controls[2]["kind"].Str(), "list");
  // The dump lists the positions of selected options, counted from zero. Only y is selected, so
  // the list is just 1.
  ASSERT_EQ(controls[2]["selected"].size(), 1u);
  EXPECT_EQ(controls[2]["selected"][0].Int(), 1);
  // For whole numbers this means the right edge is at most the next control's left edge: the two
  // may touch but not overlap.
  EXPECT_LT(controls[0]["left"].Int() + controls[0]["width"].Int(), controls[1]["left"].Int() + 1);
  EXPECT_GT(controls[0]["height"].Int(), 0);
}

// Pages that ask for far too much get controls of a bounded size.
TEST_F(FormsTest, OversizedControlsStayBounded) {
  // Option end tags are left out, as HTML allows, so each new option tag closes the one before it.
  std::string options;
  for (int i = 0; i < 100000; ++i) options += "<option>o" + std::to_string(i);
  Show("<input size=99999999 name=a><input size=\"30, 2\" name=b><input size=\"30,2\" name=c>"
       "<select name=s>" + options + "</select><textarea rows=99999999 cols=99999999>" +
       std::string(50u << 20, 'x') + "</textarea>");
  // 32767 is the largest signed 16-bit number; the width has to stay within it although the page
  // asks for 99999999 characters.
  EXPECT_LE(Nth<TEditControl>(0).Platform()->Width(), 32767);
  // A size with a comma takes the number before it, with or without a space after the comma.
  EXPECT_EQ(Nth<TEditControl>(1).SizeChars, 30);
  EXPECT_EQ(Nth<TEditControl>(2).SizeChars, 30);
  // Bounding applies to size and text, not to the number of options: all 100000 must be there.
  EXPECT_EQ(Nth<TComboControl>().Combo().Count(), 100000);
  TTextAreaControl& area = Nth<TTextAreaControl>();
  // The page supplies 50 * 2^20 = 52428800 characters, and what the control keeps must not exceed
  // its own limit.
  EXPECT_LE(area.Memo().Text().size(), TTextAreaControl::kMaxText);
  EXPECT_LE(area.Platform()->Width(), 32767);
  EXPECT_LE(area.Platform()->Height(), 32767);
}
