/*
 * Creates each control in one pattern: construct it on the given parent, copy the options in,
 * measure the control's own font, then size it from that measurement. The caller owns the control
 * it gets back. Callers reach the methods through FormControls(), which hands out the installed
 * factory when there is one and otherwise a built-in one.
 */
#include "platform/core/FormControlFactory.h"

#include <algorithm>

#include "platform/core/ClassicLook.h"

namespace plat {
namespace {

// Not owned here; null means that the built-in factory answers.
TFormControlFactory* installed = nullptr;

// Width of "A" and the line height in a control's font.
struct CharCell {
  int width;
  int height;
};

// The width of 'A' stands for every character, so sizes given in characters are only approximate
// in a proportional font.
CharCell CellOf(const TFont& font) {
  TGlyphWidths g;
  g.Use(font);
  return {g.Width('A'), g.Height()};
}

// Gives 0 for an empty list, which is why the callers apply a minimum of three cells.
int WidestText(const std::vector<std::string>& items, const TFont& font) {
  TGlyphWidths g;
  g.Use(font);
  int w = 0;
  for (const auto& s : items) w = std::max(w, g.RunWidth(s));
  return w;
}

}  // namespace

std::unique_ptr<TEdit> TFormControlFactory::CreateEdit(TControl* parent,
                                                       const TEditOptions& options) {
  auto edit = std::make_unique<TEdit>(parent);
  edit->SetPasswordChar(options.password ? '*' : 0);
  edit->SetMaxLength(options.maxLength);
  edit->SetText(options.text);
  int width = 120;
  CharCell cell = CellOf(edit->Font());
  // The product is taken in 64 bits, so a huge count stops at 32767 instead of overflowing. With a
  // 7-pixel cell, 20 characters give 7 * 20 + 5 = 145.
  if (options.widthChars > 0)
    width = static_cast<int>(std::min<long long>(32767, 1LL * cell.width * options.widthChars + 5));
  edit->SetBounds(0, 0, width, std::max(20, cell.height + 2 * kSunkenEdge + 3));
  return edit;
}

std::unique_ptr<TMemo> TFormControlFactory::CreateMemo(TControl* parent,
                                                       const TMemoOptions& options) {
  auto memo = std::make_unique<TMemo>(parent);
  // The bars come before SetClientSize, which adds room only for bars that already exist.
  memo->SetScrollBars(options.scrollBars);
  memo->SetWordWrap(options.wordWrap);
  CharCell cell = CellOf(memo->Font());
  // A row or column count below 1 is raised to 1 before it gets here. An 8-pixel cell and 30
  // columns ask for 245 pixels.
  auto clampDim = [](long long v) { return static_cast<int>(std::clamp<long long>(v, 0, 32767)); };
  memo->SetClientSize(clampDim(1LL * cell.width * std::max(1, options.columns) + 5),
                      clampDim(1LL * cell.height * std::max(1, options.rows) + 5));
  memo->SetText(options.text);
  return memo;
}

std::unique_ptr<TListBox> TFormControlFactory::CreateListBox(TControl* parent,
                                                             const TListOptions& options) {
  auto list = std::make_unique<TListBox>(parent);
  list->SetMultiSelect(options.multiple);
  list->SetItems(options.items);
  // Zero or a negative count means automatic: an empty list gets one row, 5 items get 5 rows and
  // 20 items get 8.
  int rows = options.visibleRows > 0 ? options.visibleRows
                                     : std::clamp(static_cast<int>(options.items.size()), 1, 8);
  CharCell cell = CellOf(list->Font());
  int width = options.widthChars > 0
                  ? cell.width * std::max(3, options.widthChars)
                  : std::max(3 * cell.width, WidestText(options.items, list->Font()) + 4);
  list->SetClientSize(std::min(width + 15, 32767), std::min(cell.height * rows, 32767));
  // A single-selection list starts on its first item; with multiple selection nothing is selected
  // here.
  if (!options.multiple && !options.items.empty()) list->SetItemIndex(0);
  return list;
}

std::unique_ptr<TComboBox> TFormControlFactory::CreateDropDownList(TControl* parent,
                                                                   const TListOptions& options) {
  auto combo = std::make_unique<TComboBox>(parent);
  combo->SetItems(options.items);
  CharCell cell = CellOf(combo->Font());
  // The same width rule as the list box, but options.multiple and options.visibleRows are not read
  // for a drop-down list.
  int width = options.widthChars > 0
                  ? cell.width * std::max(3, options.widthChars)
                  : std::max(3 * cell.width, WidestText(options.items, combo->Font()) + 4);
  combo->SetBounds(0, 0, std::min(width + 30, 32767), combo->DefaultHeight());
  if (!options.items.empty()) combo->SetItemIndex(0);
  return combo;
}

std::unique_ptr<TCheckBox> TFormControlFactory::CreateCheckBox(TControl* parent, bool checked) {
  auto box = std::make_unique<TCheckBox>(parent);
  // The bounds hold the glyph alone, with no room for a caption.
  box->SetBounds(0, 0, kToggleGlyphSize, kToggleGlyphSize);
  box->SetChecked(checked);
  return box;
}

std::unique_ptr<TRadioButton> TFormControlFactory::CreateRadioButton(TControl* parent,
                                                                     TRadioGroup* group,
                                                                     bool checked) {
  // The group is passed at construction, so it is known before SetChecked runs.
  auto radio = std::make_unique<TRadioButton>(parent, group);
  radio->SetBounds(0, 0, kToggleGlyphSize, kToggleGlyphSize);
  radio->SetChecked(checked);
  return radio;
}

std::unique_ptr<TButton> TFormControlFactory::CreateButton(TControl* parent,
                                                           const std::string& caption) {
  auto button = std::make_unique<TButton>(parent);
  button->SetCaption(caption);
  TGlyphWidths g;
  g.Use(button->Font());
  // The caption sets the width: one that measures 40 pixels makes a button 60 wide.
  button->SetBounds(0, 0, g.RunWidth(caption) + 20, g.Height() + 8);
  return button;
}

TFormControlFactory& FormControls() {
  // Built on the first call and kept until the program ends. A reference obtained earlier does not
  // follow a later SetFormControlFactory.
  static TFormControlFactory toolkit;
  return installed ? *installed : toolkit;
}

// Takes no ownership: the factory must stay alive for as long as it is installed.
void SetFormControlFactory(TFormControlFactory* factory) { installed = factory; }

}  // namespace plat
