/*
 * Builds the page's form controls on platform widgets and ties them to sizing, painting, clicks
 * and submission. A widget starts hidden and without a parent; SizeForCanvas gives it both parent
 * and size, and Show and Hide then move it as its line comes into view or leaves it. The controls
 * share Document.PlacedControls, through which focus handling reaches those that were not painted.
 * Clicks go to the host through ControlClicked, and the owning form collects name=value text with
 * GetSubmission and restores the page's values with ResetToDefault.
 */
#include "forms/FormControls.h"

#include <algorithm>
#include <cstdlib>

#include "document/DocumentHost.h"
#include "document/SectionList.h"
#include "forms/HtmlForm.h"
#include "markup/Attributes.h"
#include "platform/core/Input.h"

namespace {

// A missing attribute and an empty one give the same empty text; code that must tell them apart
// calls Find itself, as for CHECKED.
std::string TextOf(const TAttributeList& attributes, THtmlSymbol symbol) {
  const TAttribute* a = attributes.Find(symbol);
  return a ? a->TextValue : std::string();
}

// The canvas is left set to this font, so a caller that draws or measures afterwards must set its
// own.
int AWidth(plat::Canvas& canvas, const plat::TFont& font) {
  canvas.SetFont(font);
  return canvas.TextWidth("A");
}

int AHeight(plat::Canvas& canvas, const plat::TFont& font) {
  canvas.SetFont(font);
  return canvas.TextHeight("A");
}

}  // namespace

// ---- the base ----

TPageControl::TPageControl(TSectionList& document, ThtmlForm& form,
                           const TAttributeList& attributes)
    : Document(document),
      OwnerForm(form),
      InitialValue(TextOf(attributes, haValue)),
      ControlName(TextOf(attributes, haName)),
      ClickScript(TextOf(attributes, haOnclick)) {
  // The list holds plain pointers, so the destructor has to take this one out again. The document
  // must outlive its controls; TSectionList declares PlacedControls before Forms, so the list
  // still exists while the forms are destroyed.
  document.PlacedControls.push_back(this);
}

TPageControl::~TPageControl() {
  auto& placed = Document.PlacedControls;
  placed.erase(std::remove(placed.begin(), placed.end(), this), placed.end());
}

int TPageControl::Width() const { return Platform() ? Platform()->Width() : 0; }
int TPageControl::Height() const { return Platform() ? Platform()->Height() : 0; }

// x and y are panel coordinates, with the scroll offset already taken off. Bounds and visibility
// are touched only when they differ, so repainting an unmoved control leaves its widget alone.
// This also brings back a control parked at -4000, since its Left no longer matches.
void TPageControl::Show(int x, int y) {
  plat::TControl* control = Platform();
  if (!control) return;
  if (control->Left() != x || control->Top() != y)
    control->SetBounds(x, y, control->Width(), control->Height());
  if (!control->Visible()) control->SetVisible(true);
}

// The focused control keeps the focus (and what is typed) while its line is
// off screen: it is parked out of sight instead of hidden.
void TPageControl::Hide() {
  plat::TControl* control = Platform();
  if (!control || !control->Visible()) return;
  if (control->Focused())
    control->SetBounds(-4000, control->Top(), control->Width(), control->Height());
  else
    control->SetVisible(false);
}

// Attaches the widget to the host's parent window once there is one; later calls return at once.
// The widget types that size themselves call this first and then set their own measurements.
void TPageControl::SizeForCanvas(plat::Canvas&) {
  plat::TControl* control = Platform();
  if (!control || control->Parent() || !Document.Host) return;
  if (plat::TControl* parent = Document.Host->ControlParent()) control->SetParent(parent);
}

plat::TRect TPageControl::ShownBounds() const {
  plat::TControl* control = Platform();
  return control ? control->BoundsRect() : plat::TRect{};
}

void TPageControl::ControlClicked() {
  if (Document.Host) Document.Host->ObjectClicked(this, ClickScript);
}

// Tab reaches only showing controls, so the ones not painted are parked
// showing far to the left until the next paint hides them again.
void TPageControl::ControlEntered() {
  if (Document.Host) Document.Host->ScrollControlIntoView(DocumentY);
  for (TFormControlObj* placed : Document.PlacedControls) {
    auto* control = dynamic_cast<TPageControl*>(placed);
    plat::TControl* platform = control ? control->Platform() : nullptr;
    // Painted controls stay where they are, and a widget without a parent has no window to be
    // shown in yet.
    if (!platform || control->Shown || platform->Parent() == nullptr) continue;
    platform->SetBounds(-4000, platform->Top(), platform->Width(), platform->Height());
    platform->SetVisible(true);
  }
}

// The focus may leave for a control whose line is off screen; the next paint
// puts every control where it belongs again.
void TPageControl::ControlExited() { Document.InvalidateSurface(); }

// Pass click as false when the type sets its own OnClick, as buttons and radio buttons do because
// they have more to do than report the click. The handlers capture this, so the widget must not
// fire events after its control is gone.
void TPageControl::BindEvents(plat::TControl& control, bool click) {
  control.SetVisible(false);  // out of sight until painted
  control.SetTop(-400);
  control.SetTabStop(true);
  control.OnEnter = [this](plat::TControl*) { ControlEntered(); };
  control.OnExit = [this](plat::TControl*) { ControlExited(); };
  if (click) control.OnClick = [this](plat::TControl*) { ControlClicked(); };
}

void TPageControl::UseFixedFont(plat::TControl& control) {
  control.Font().SetName(Document.FixedFontFace);
  control.Font().SetSize(10);
}

// ---- edit and password boxes ----

TEditControl::TEditControl(TSectionList& document, ThtmlForm& form,
                           const TAttributeList& attributes, bool password)
    : TPageControl(document, form, attributes) {
  if (const TAttribute* size = attributes.Find(haSize)) {
    if (size->NumValue > 0) {
      SizeChars = size->NumValue;
    } else {
      // "30,2" or "30 2": the number before the first comma or space.
      std::string first = size->TextValue.substr(0, size->TextValue.find_first_of(", "));
      // The whole first part must be a positive number: "30,2" gives 30, while "30px" or an empty
      // text gives 20. The cap of 1 << 30 keeps a huge number from overflowing the int, and the
      // clamp below then brings it into range.
      char* end = nullptr;
      long n = std::strtol(first.c_str(), &end, 10);
      SizeChars = !first.empty() && end && *end == '\0' && n > 0 ? static_cast<int>(std::min(n, 1L << 30)) : 20;
    }
  }
  SizeChars = std::clamp(SizeChars, 1, kMaxControlChars);
  plat::TEditOptions options;
  options.text = InitialValue;
  options.password = password;
  if (const TAttribute* max = attributes.Find(haMaxlength)) options.maxLength = std::max(0, max->NumValue);
  edit_ = plat::FormControls().CreateEdit(nullptr, options);
  UseFixedFont(*edit_);
  BindEvents(*edit_, true);
  // Return submits the form without any button's name and value, hence the empty argument.
  edit_->OnKeyDown = [this](plat::TControl*, int& key, plat::TShiftState) {
    if (key == plat::Key::Return) OwnerForm.SubmitForm({});
  };
}

void TEditControl::ResetToDefault() { edit_->SetText(InitialValue); }

// An edit box has a single entry, at index 0; false says there is none at this index. The text is
// what the user has typed, not InitialValue.
bool TEditControl::GetSubmission(int index, std::string& text) {
  if (index != 0) return false;
  text = ControlName + "=" + edit_->Text();
  return true;
}

void TEditControl::SizeForCanvas(plat::Canvas& canvas) {
  TPageControl::SizeForCanvas(canvas);
  // The width follows the letter A: at 8 pixels each, 20 characters give 165 pixels with the 5
  // extra.
  edit_->SetWidth(AWidth(canvas, edit_->Font()) * SizeChars + 5);
}

TControlFacts TEditControl::Facts() const {
  return {edit_->PasswordChar() ? "password" : "edit", ControlName, edit_->Text(), false, {}};
}

// ---- buttons ----

TButtonControl::TButtonControl(TSectionList& document, ThtmlForm& form,
                               const TAttributeList& attributes, TButtonKind kind)
    : TPageControl(document, form, attributes), Kind(kind) {
  // The fallback label is stored as InitialValue, so it is also what gets submitted: a submit
  // button named "go" without a VALUE sends go=Submit.
  if (InitialValue.empty())
    InitialValue = kind == TButtonKind::Submit ? "Submit" : kind == TButtonKind::Reset ? "Reset" : "Button";
  button_ = plat::FormControls().CreateButton(nullptr, InitialValue);
  BindEvents(*button_, false);
  button_->OnClick = [this](plat::TControl*) { Press(); };
}

// The host hears of the click, with its script, before the form is reset or submitted. A submit
// button without a name still submits the form but adds no pair of its own.
void TButtonControl::Press() {
  ControlClicked();
  switch (Kind) {
    case TButtonKind::Reset: OwnerForm.ResetForm(); break;
    case TButtonKind::Submit:
      OwnerForm.SubmitForm(ControlName.empty() ? std::string() : ControlName + "=" + InitialValue);
      break;
    case TButtonKind::Plain: break;
  }
}

void TButtonControl::SizeForCanvas(plat::Canvas& canvas) {
  TPageControl::SizeForCanvas(canvas);
  canvas.SetFont(button_->Font());
  // The label is measured in the button's own font; 20 pixels across and 8 down leave room for the
  // border.
  button_->SetBounds(button_->Left(), button_->Top(), canvas.TextWidth(InitialValue) + 20,
                     canvas.TextHeight("A") + 8);
}

TControlFacts TButtonControl::Facts() const {
  return {Kind == TButtonKind::Submit ? "submit" : Kind == TButtonKind::Reset ? "reset" : "button",
          ControlName, InitialValue, false, {}};
}

// ---- check boxes and radio buttons ----

TCheckBoxControl::TCheckBoxControl(TSectionList& document, ThtmlForm& form,
                                   const TAttributeList& attributes)
    : TPageControl(document, form, attributes),
      InitiallyChecked(attributes.Find(haChecked) != nullptr) {
  // A ticked box without a VALUE is sent as name=on.
  if (InitialValue.empty()) InitialValue = "on";
  baseline_ = true;
  box_ = plat::FormControls().CreateCheckBox(nullptr, InitiallyChecked);
  BindEvents(*box_, true);
}

void TCheckBoxControl::ResetToDefault() { box_->SetChecked(InitiallyChecked); }

bool TCheckBoxControl::GetSubmission(int index, std::string& text) {
  if (index != 0) return false;
  // An unticked box returns true but leaves text as it was: the return value says that the entry
  // exists, not that there is something to send. Radio buttons and lists follow the same rule.
  if (box_->Checked()) text = ControlName + "=" + InitialValue;
  return true;
}

TControlFacts TCheckBoxControl::Facts() const {
  return {"checkbox", ControlName, InitialValue, box_->Checked(), {}};
}

// Each radio button stands alone in the toolkit; its form groups them by
// name, so groups never span forms.
TRadioControl::TRadioControl(TSectionList& document, ThtmlForm& form,
                             const TAttributeList& attributes)
    : TPageControl(document, form, attributes),
      InitiallyChecked(attributes.Find(haChecked) != nullptr) {
  baseline_ = true;
  radio_ = plat::FormControls().CreateRadioButton(nullptr, nullptr, InitiallyChecked);
  BindEvents(*radio_, false);
  radio_->OnClick = [this](plat::TControl*) {
    // The form settles the group before the host is told, so a click script runs after the other
    // buttons of that name have been dealt with.
    OwnerForm.UncheckGroup(this);
    ControlClicked();
  };
}

void TRadioControl::ResetToDefault() { radio_->SetChecked(InitiallyChecked); }

bool TRadioControl::GetSubmission(int index, std::string& text) {
  if (index != 0) return false;
  if (radio_->Checked()) text = ControlName + "=" + InitialValue;
  return true;
}

TControlFacts TRadioControl::Facts() const {
  return {"radio", ControlName, InitialValue, radio_->Checked(), {}};
}

// ---- hidden and image inputs ----

bool THiddenControl::GetSubmission(int index, std::string& text) {
  if (index != 0) return false;
  text = ControlName + "=" + InitialValue;
  return true;
}

TControlFacts THiddenControl::Facts() const { return {"hidden", ControlName, InitialValue, false, {}}; }

bool TImageInputControl::GetSubmission(int index, std::string& text) {
  // A negative ClickX means there is no click to report, so an image input adds nothing when the
  // form is submitted some other way. For a click at 12, 7 on an input named "map", index 0 gives
  // map.x=12 and index 1 gives map.y=7; without a name they are x=12 and y=7. Index 0 must be
  // asked for first, because index 1 clears the point.
  if (ClickX < 0 || index > 1) return false;
  std::string prefix = ControlName.empty() ? std::string() : ControlName + ".";
  if (index == 0) {
    text = prefix + "x=" + std::to_string(ClickX);
  } else {
    text = prefix + "y=" + std::to_string(ClickY);
    ClickX = -1;  // the point goes with one submission only
  }
  return true;
}

TControlFacts TImageInputControl::Facts() const { return {"image", ControlName, InitialValue, false, {}}; }

// The point is stored only after the host has handled the click, just before the form is
// submitted. ClickX is cleared again afterwards in case the submission never read the point;
// otherwise a later one would carry it.
void TImageInputControl::ImageClicked(int x, int y) {
  ControlClicked();
  ClickX = x;
  ClickY = y;
  OwnerForm.SubmitForm({});
  ClickX = -1;
}

// ---- list boxes and drop-down lists ----

TListControl::TListControl(TSectionList& document, ThtmlForm& form,
                           const TAttributeList& attributes, bool makeList)
    : TPageControl(document, form, attributes), Multiple(attributes.Find(haMultiple) != nullptr) {
  if (const TAttribute* size = attributes.Find(haSize))
    VisibleRows = std::clamp(size->NumValue, 1, kMaxControlRows);
  // TComboControl passes false and makes its own drop-down widget. list_ then stays unset, so that
  // class has to override each method here that uses list_.
  if (!makeList) return;
  plat::TListOptions options;
  options.multiple = Multiple;
  list_ = plat::FormControls().CreateListBox(nullptr, options);
  UseFixedFont(*list_);
  BindEvents(*list_, true);
}

void TListControl::AddOption(const std::string& text, const std::string& value, bool selected) {
  Options.push_back({text, value, selected});
  // With the current value as its lower bound, the clamp keeps a running maximum: from 10, a text
  // of 7 characters leaves 10 and one of 12 makes it 12. The result never passes kMaxControlChars,
  // which also keeps the bounds in order for the next call.
  WidestOption = std::clamp(static_cast<int>(text.size()), WidestOption, kMaxControlChars);
}

// An option without a value of its own submits its visible text. index must be a valid position in
// Options.
std::string TListControl::ValueOf(int index) const {
  const TOptionObj& option = Options[static_cast<size_t>(index)];
  return ControlName + "=" + (option.OptionValue.empty() ? option.Text : option.OptionValue);
}

// Fills the widget from Options again and restores the page's selection. In a single-choice list
// the last option marked selected wins, and the first option is chosen when none is marked; an
// empty list keeps -1. A multiple list takes each mark as it stands and may have nothing selected.
void TListControl::ResetToDefault() {
  std::vector<std::string> items;
  items.reserve(Options.size());
  for (const TOptionObj& option : Options) items.push_back(option.Text);
  list_->SetItems(std::move(items));
  int current = -1;
  for (size_t i = 0; i < Options.size(); ++i) {
    if (Multiple) list_->SetSelected(static_cast<int>(i), Options[i].IsSelected);
    else if (Options[i].IsSelected) current = static_cast<int>(i);
  }
  if (!Multiple) list_->SetItemIndex(current < 0 && !Options.empty() ? 0 : current);
  list_->SetTopIndex(0);
}

bool TListControl::GetSubmission(int index, std::string& text) {
  // Each row is one entry, so a multiple list can submit several pairs under the same name. Rows
  // not chosen return true with text untouched, which lets the caller go on to the next row.
  if (index >= list_->Count()) return false;
  bool chosen = Multiple ? list_->Selected(index) : list_->ItemIndex() == index;
  if (chosen) text = ValueOf(index);
  return true;
}

void TListControl::SizeForCanvas(plat::Canvas& canvas) {
  TPageControl::SizeForCanvas(canvas);
  // Options are added after construction, so the widget receives them at the first sizing.
  // attached_ stops later layouts from doing this again, which would throw away the user's choice.
  if (!attached_) ResetToDefault();
  attached_ = true;
  // Without a SIZE the list shows as many rows as it has options, from 1 to 8: 3 options give 3
  // rows, 20 give 8, and an empty list gives 1. The number is kept for later layouts.
  if (VisibleRows < 0) VisibleRows = std::clamp(static_cast<int>(Options.size()), 1, 8);
  int a = AWidth(canvas, list_->Font());
  list_->SetClientSize(a * WidestOption + 15, AHeight(canvas, list_->Font()) * VisibleRows);
}

TControlFacts TListControl::Facts() const {
  TControlFacts facts{"list", ControlName, "", false, list_->SelectedIndices()};
  // A single-choice list reports its current item instead of the selected indices, and nothing
  // when there is none.
  if (!Multiple) {
    facts.Selected.clear();
    if (list_->ItemIndex() >= 0) facts.Selected.push_back(list_->ItemIndex());
  }
  // ValueOf returns name=value, so the name and the equals sign are cut off: for a name of 4
  // characters the value starts at position 5. Only the first selected row gives the value.
  if (!facts.Selected.empty()) facts.Value = ValueOf(facts.Selected.front()).substr(ControlName.size() + 1);
  return facts;
}

TComboControl::TComboControl(TSectionList& document, ThtmlForm& form,
                             const TAttributeList& attributes)
    : TListControl(document, form, attributes, false) {
  combo_ = plat::FormControls().CreateDropDownList(nullptr, {});
  UseFixedFont(*combo_);
  BindEvents(*combo_, true);
  // Opening the list is reported as a click too, in addition to the OnClick set by BindEvents.
  combo_->OnDropDown = [this](plat::TControl*) { ControlClicked(); };
}

// Follows the same rule as a single-choice list: the last marked option, else the first, else -1
// for an empty list.
void TComboControl::ResetToDefault() {
  std::vector<std::string> items;
  items.reserve(Options.size());
  int current = -1;
  for (size_t i = 0; i < Options.size(); ++i) {
    items.push_back(Options[i].Text);
    if (Options[i].IsSelected) current = static_cast<int>(i);
  }
  combo_->SetItems(std::move(items));
  combo_->SetItemIndex(current < 0 && !Options.empty() ? 0 : current);
}

bool TComboControl::GetSubmission(int index, std::string& text) {
  if (index >= combo_->Count()) return false;
  if (combo_->ItemIndex() == index) text = ValueOf(index);
  return true;
}

void TComboControl::SizeForCanvas(plat::Canvas& canvas) {
  TPageControl::SizeForCanvas(canvas);
  // As with list boxes, the options go in once, at the first sizing, so that a new layout keeps
  // the user's choice.
  if (!attached_) ResetToDefault();
  attached_ = true;
  int a = AWidth(canvas, plat::TFont{});
  combo_->SetBounds(combo_->Left(), combo_->Top(), a * WidestOption + 30, combo_->DefaultHeight());
}

TControlFacts TComboControl::Facts() const {
  TControlFacts facts{"dropdown", ControlName, "", false, {}};
  int index = combo_->ItemIndex();
  // With no current item, Selected and Value stay empty; ValueOf must not be called with -1.
  if (index >= 0) {
    facts.Selected.push_back(index);
    facts.Value = ValueOf(index).substr(ControlName.size() + 1);
  }
  return facts;
}

// ---- text areas ----

TTextAreaControl::TTextAreaControl(TSectionList& document, ThtmlForm& form,
                                   const TAttributeList& attributes)
    : TPageControl(document, form, attributes) {
  for (const TAttribute* a : attributes) {
    // Clamping turns a zero, negative or huge count into a usable size. For WRAP, only soft and
    // hard switch wrapping on; other values switch it off.
    if (a->Symbol == haCols) ColCount = std::clamp(a->NumValue, 1, kMaxControlChars);
    else if (a->Symbol == haRows) RowCount = std::clamp(a->NumValue, 1, kMaxControlRows);
    else if (a->Symbol == haWrap) Wrap = a->ValueIs("soft") || a->ValueIs("hard");
  }
  plat::TMemoOptions options;
  options.rows = RowCount;
  options.columns = ColCount;
  options.wordWrap = Wrap;
  // Wrapped lines fit the width, so a horizontal bar is needed only without wrapping.
  options.scrollBars = Wrap ? plat::TScrollStyle::ssVertical : plat::TScrollStyle::ssBoth;
  memo_ = plat::FormControls().CreateMemo(nullptr, options);
  UseFixedFont(*memo_);
  BindEvents(*memo_, true);
}

void TTextAreaControl::AddLine(const std::string& text) {
  // This check keeps the subtraction below from wrapping around, since textSize_ is unsigned and
  // can pass the limit. Each line counts 2 more for its line end, so even empty lines use up the
  // limit. If kMaxText were 10 with 8 used, a line of 5 would be cut to 2, bringing the total to
  // 12, and later lines would be dropped.
  if (textSize_ >= kMaxText) return;
  InitialLines.push_back(text.substr(0, kMaxText - textSize_));
  textSize_ += InitialLines.back().size() + 2;
}

void TTextAreaControl::ResetToDefault() {
  // The widget is filled from InitialLines, which stay untouched by typing, so a reset can be
  // repeated.
  memo_->SetLines(InitialLines);
  memo_->SetSelection(0, 0);
}

bool TTextAreaControl::GetSubmission(int index, std::string& text) {
  if (index != 0) return false;
  text = ControlName + "=";
  std::vector<std::string> lines = memo_->Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && !Wrap) text += "\r\n";
    text += lines[i];
  }
  return true;
}

void TTextAreaControl::SizeForCanvas(plat::Canvas& canvas) {
  TPageControl::SizeForCanvas(canvas);
  // The lines arrive through AddLine after construction, so they are put in at the first sizing
  // only; doing it at each layout would wipe out what the user has typed.
  if (!attached_) ResetToDefault();
  attached_ = true;
  memo_->SetClientSize(AWidth(canvas, memo_->Font()) * ColCount + 5,
                       AHeight(canvas, memo_->Font()) * RowCount + 5);
}

TControlFacts TTextAreaControl::Facts() const {
  TControlFacts facts{"textarea", ControlName, memo_->Text(), false, {}};
  return facts;
}
