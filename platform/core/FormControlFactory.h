#pragma once
// TFormControlFactory: typed creation of the controls a page's forms show.
// Each call makes one control of the toolkit, on the given parent, set up
// from a small options record and sized as the options ask (in the
// control's own font; callers that change the font size it again).
//
// The default factory makes the toolkit's own drawn controls, which every
// backend shows with the same pixels and the headless backend keeps the
// state of. A backend with native controls would install a factory of its
// own whose controls derive from the same classes.

#include <memory>
#include <string>

#include "platform/core/CheckBoxes.h"
#include "platform/core/ComboBox.h"
#include "platform/core/Edit.h"
#include "platform/core/ListBox.h"
#include "platform/core/Memo.h"
#include "platform/core/StdControls.h"

namespace plat {

struct TEditOptions {
  std::string text;
  bool password = false;  // shows '*' for every character
  int maxLength = 0;      // what the user may type or paste; 0: no limit
  int widthChars = 0;     // width in "A"s of the font; 0: 120 pixels
};

struct TMemoOptions {
  std::string text;  // lines broken by CR LF, CR or LF
  int rows = 5;
  int columns = 30;
  bool wordWrap = false;
  // The bars shown; a word-wrapped memo never scrolls sideways, so its
  // horizontal bar (when asked for) stays disabled.
  TScrollStyle scrollBars = TScrollStyle::ssBoth;
};

struct TListOptions {
  std::vector<std::string> items;
  bool multiple = false;  // extended multiple selection (list boxes only)
  int visibleRows = -1;   // list boxes: -1 shows the items, 1 to 8 rows
  int widthChars = 0;     // widest item in characters; 0: measured
};

class TFormControlFactory {
 public:
  virtual ~TFormControlFactory() = default;

  virtual std::unique_ptr<TEdit> CreateEdit(TControl* parent, const TEditOptions& options);
  virtual std::unique_ptr<TMemo> CreateMemo(TControl* parent, const TMemoOptions& options);
  virtual std::unique_ptr<TListBox> CreateListBox(TControl* parent, const TListOptions& options);
  // The drop-down list (no typing) with its pop-up list.
  virtual std::unique_ptr<TComboBox> CreateDropDownList(TControl* parent,
                                                        const TListOptions& options);
  virtual std::unique_ptr<TCheckBox> CreateCheckBox(TControl* parent, bool checked);
  // group may be null (a radio button on its own).
  virtual std::unique_ptr<TRadioButton> CreateRadioButton(TControl* parent, TRadioGroup* group,
                                                          bool checked);
  virtual std::unique_ptr<TButton> CreateButton(TControl* parent, const std::string& caption);
};

// The installed factory (the toolkit's own until another is installed).
TFormControlFactory& FormControls();
// null puts the toolkit's own back.
void SetFormControlFactory(TFormControlFactory* factory);

}  // namespace plat
