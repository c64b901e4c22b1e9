// The builder's forms: FORM tags and the controls of INPUT, SELECT and
// TEXTAREA, which stand in the open text block behind a marker.
#include "document/Section.h"
#include "document/SectionList.h"
#include "forms/FormControls.h"
#include "forms/HtmlForm.h"
#include "parser/PageParser.h"
#include "platform/core/Ascii.h"

// FORM replaces whatever form was current, so a second FORM without an end tag between them simply
// starts a new one. Any other symbol, in practice the end tag, leaves no form current, and the
// next control then gets an implied one through OpenForm.
void TPageParser::FormTag(THtmlSymbol symbol) {
  CurrentForm = symbol == hsForm ? ThtmlForm::Create(*Document, &Attributes) : nullptr;
}

// A control outside any FORM still needs an owner, so a form without attributes is made for it.
// That form stays current, and later loose controls join it until the next FORM or its end tag.
ThtmlForm& TPageParser::OpenForm() {
  if (!CurrentForm) CurrentForm = ThtmlForm::Create(*Document, nullptr);
  return *CurrentForm;
}

void TPageParser::FormControl(int level, THtmlSymbol symbol) {
  EnsureBlock(level);
  ThtmlForm& form = OpenForm();
  std::unique_ptr<TPageControl> made;
  TListControl* list = nullptr;
  TTextAreaControl* area = nullptr;
  if (symbol == hsInput) {
    const TAttribute* typeAttr = Attributes.Find(haType);
    // Matching looks at no more than 20 characters and ignores ASCII case, so "SUBMIT" is a submit
    // button. A missing or unknown TYPE falls through to the edit control.
    std::string type = typeAttr ? plat::ToLowerAscii(typeAttr->TextValue.substr(0, 20)) : "";
    if (type == "submit") made = std::make_unique<TButtonControl>(*Document, form, Attributes, TButtonKind::Submit);
    else if (type == "reset") made = std::make_unique<TButtonControl>(*Document, form, Attributes, TButtonKind::Reset);
    else if (type == "button") made = std::make_unique<TButtonControl>(*Document, form, Attributes, TButtonKind::Plain);
    else if (type == "radio") made = std::make_unique<TRadioControl>(*Document, form, Attributes);
    else if (type == "checkbox") made = std::make_unique<TCheckBoxControl>(*Document, form, Attributes);
    else if (type == "hidden") made = std::make_unique<THiddenControl>(*Document, form, Attributes);
    else if (type == "image") made = std::make_unique<TImageInputControl>(*Document, form, Attributes);
    else made = std::make_unique<TEditControl>(*Document, form, Attributes, type == "password");
  } else if (symbol == hsSelect) {
    const TAttribute* size = Attributes.Find(haSize);
    // SIZE=4 or a bare MULTIPLE gives the open list, while SIZE=1 or no SIZE gives the combo.
    if (Attributes.Find(haMultiple) || (size && size->NumValue > 1))
      made = std::make_unique<TListControl>(*Document, form, Attributes);
    else
      made = std::make_unique<TComboControl>(*Document, form, Attributes);
    // The cast is unchecked and covers both branches, so TComboControl has to remain derived from
    // TListControl.
    list = static_cast<TListControl*>(made.get());
  } else {
    made = std::make_unique<TTextAreaControl>(*Document, form, Attributes);
    area = static_cast<TTextAreaControl*>(made.get());
  }
  // After this move "made" is empty, and only the plain pointers control, list and area may be
  // used.
  TPageControl* control = form.AddControl(std::move(made));
  if (dynamic_cast<TImageInputControl*>(control)) {
    PlaceImage(level);  // the picture shows the button
    const TFreeList<TImageObj>& images = CurrentSection->ImageObjs();
    // The control is tied to the last image of the section, which counts on PlaceImage having just
    // appended it there.
    if (images.Count() > 0) images[images.Count() - 1]->InputControl = control;
  } else if (!dynamic_cast<THiddenControl*>(control)) {
    CurrentSection->PlaceControlObject(control, NoBreak, TagPos);
  }
  if (list) {
    // Reading options moves the lexer on and refills Attributes, so the control must be built and
    // placed before this.
    ReadOptions([list](const std::string& text, const std::string& value, bool selected) {
      list->AddOption(text, value, selected);
    });
  } else if (area) {
    ReadTextArea([area](const std::string& line) { area->AddLine(line); });
  }
}
