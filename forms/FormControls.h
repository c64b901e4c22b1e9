#pragma once
// The controls of a page's forms, one class per kind of INPUT, SELECT and
// TEXTAREA. Each wraps a control of the toolkit (none for hidden and image
// inputs), which the paint moves to the control's marker in its line. A
// control knows how it resets and what it adds to its form's submission.

#include <memory>
#include <string>
#include <vector>

#include "document/InlineObjects.h"
#include "platform/core/FormControlFactory.h"

class TSectionList;
class TAttributeList;
class ThtmlForm;

// Sizes a page may ask for are kept within these, so a huge SIZE, COLS or
// ROWS cannot make a control wider than the toolkit can draw.
inline constexpr int kMaxControlChars = 1000;
inline constexpr int kMaxControlRows = 200;

class TPageControl : public TFormControlObj {
 public:
  TPageControl(TSectionList& document, ThtmlForm& form, const TAttributeList& attributes);
  ~TPageControl() override;

  // The toolkit control shown (null for hidden and image inputs).
  virtual plat::TControl* Platform() const { return nullptr; }
  virtual void ResetToDefault() {}
  // The submission text of item index; false when there is no such item.
  virtual bool GetSubmission(int index, std::string& text) { (void)index, (void)text; return false; }

  int Width() const override;
  int Height() const override;
  bool OnBaseline() const override { return baseline_; }
  void Show(int x, int y) override;
  void Hide() override;
  void SizeForCanvas(plat::Canvas& canvas) override;
  plat::TRect ShownBounds() const override;

  // Handlers of the toolkit control's notifications.
  void ControlClicked();
  void ControlEntered();
  void ControlExited();

  TSectionList& Document;
  ThtmlForm& OwnerForm;
  std::string InitialValue;
  std::string ControlName;
  std::string ClickScript;

 protected:
  // Binds the click, enter and exit notifications.
  void BindEvents(plat::TControl& control, bool click);
  // The page's fixed font at 10 points, for edits, lists and memos.
  void UseFixedFont(plat::TControl& control);
  bool baseline_ = false;
};

class TEditControl : public TPageControl {
 public:
  TEditControl(TSectionList& document, ThtmlForm& form, const TAttributeList& attributes,
               bool password);
  plat::TControl* Platform() const override { return edit_.get(); }
  void ResetToDefault() override;
  bool GetSubmission(int index, std::string& text) override;
  void SizeForCanvas(plat::Canvas& canvas) override;
  TControlFacts Facts() const override;
  plat::TEdit& Edit() { return *edit_; }
  int SizeChars = 20;

 private:
  std::unique_ptr<plat::TEdit> edit_;
};

enum class TButtonKind { Submit, Reset, Plain };

class TButtonControl : public TPageControl {
 public:
  TButtonControl(TSectionList& document, ThtmlForm& form, const TAttributeList& attributes,
                 TButtonKind kind);
  plat::TControl* Platform() const override { return button_.get(); }
  void SizeForCanvas(plat::Canvas& canvas) override;
  TControlFacts Facts() const override;
  // What a click on the button does (also called by tests and the renderer).
  void Press();
  TButtonKind Kind;

 private:
  std::unique_ptr<plat::TButton> button_;
};

class TCheckBoxControl : public TPageControl {
 public:
  TCheckBoxControl(TSectionList& document, ThtmlForm& form, const TAttributeList& attributes);
  plat::TControl* Platform() const override { return box_.get(); }
  void ResetToDefault() override;
  bool GetSubmission(int index, std::string& text) override;
  TControlFacts Facts() const override;
  plat::TCheckBox& Box() { return *box_; }
  bool InitiallyChecked;

 private:
  std::unique_ptr<plat::TCheckBox> box_;
};

class TRadioControl : public TPageControl {
 public:
  TRadioControl(TSectionList& document, ThtmlForm& form, const TAttributeList& attributes);
  plat::TControl* Platform() const override { return radio_.get(); }
  void ResetToDefault() override;
  bool GetSubmission(int index, std::string& text) override;
  TControlFacts Facts() const override;
  plat::TRadioButton& Radio() { return *radio_; }
  bool InitiallyChecked;

 private:
  std::unique_ptr<plat::TRadioButton> radio_;
};

class THiddenControl : public TPageControl {
 public:
  using TPageControl::TPageControl;
  bool GetSubmission(int index, std::string& text) override;
  TControlFacts Facts() const override;
};

// An image input: its picture is shown by an image object; the control
// only reports where it was clicked.
class TImageInputControl : public TPageControl {
 public:
  using TPageControl::TPageControl;
  bool GetSubmission(int index, std::string& text) override;
  TControlFacts Facts() const override;
  // A click at (x, y) of the picture submits the form with the point.
  void ImageClicked(int x, int y) override;
  int ClickX = -1;
  int ClickY = -1;
};

struct TOptionObj {
  std::string Text;
  std::string OptionValue;
  bool IsSelected = false;
};

// SELECT with MULTIPLE or SIZE above 1: a list box; any other SELECT: a
// drop-down list (TComboControl).
class TListControl : public TPageControl {
 public:
  TListControl(TSectionList& document, ThtmlForm& form, const TAttributeList& attributes)
      : TListControl(document, form, attributes, true) {}
  plat::TControl* Platform() const override { return list_.get(); }
  void AddOption(const std::string& text, const std::string& value, bool selected);
  void ResetToDefault() override;
  bool GetSubmission(int index, std::string& text) override;
  void SizeForCanvas(plat::Canvas& canvas) override;
  TControlFacts Facts() const override;
  plat::TListBox& List() { return *list_; }
  bool Multiple = false;
  int VisibleRows = -1;
  int WidestOption = 3;
  std::vector<TOptionObj> Options;

 protected:
  TListControl(TSectionList& document, ThtmlForm& form, const TAttributeList& attributes,
               bool makeList);
  std::string ValueOf(int index) const;
  bool attached_ = false;

 private:
  std::unique_ptr<plat::TListBox> list_;
};

class TComboControl : public TListControl {
 public:
  TComboControl(TSectionList& document, ThtmlForm& form, const TAttributeList& attributes);
  plat::TControl* Platform() const override { return combo_.get(); }
  void ResetToDefault() override;
  bool GetSubmission(int index, std::string& text) override;
  void SizeForCanvas(plat::Canvas& canvas) override;
  TControlFacts Facts() const override;
  plat::TComboBox& Combo() { return *combo_; }

 private:
  std::unique_ptr<plat::TComboBox> combo_;
};

class TTextAreaControl : public TPageControl {
 public:
  // Text beyond this is dropped: a page cannot make a memo hold more.
  static constexpr size_t kMaxText = 1 << 20;
  TTextAreaControl(TSectionList& document, ThtmlForm& form, const TAttributeList& attributes);
  plat::TControl* Platform() const override { return memo_.get(); }
  void AddLine(const std::string& text);
  void ResetToDefault() override;
  bool GetSubmission(int index, std::string& text) override;
  void SizeForCanvas(plat::Canvas& canvas) override;
  TControlFacts Facts() const override;
  plat::TMemo& Memo() { return *memo_; }
  int RowCount = 5;
  int ColCount = 30;
  bool Wrap = false;
  std::vector<std::string> InitialLines;

 private:
  size_t textSize_ = 0;
  bool attached_ = false;
  std::unique_ptr<plat::TMemo> memo_;
};
