/*
 * Builds a form from its tag's attributes and later turns its controls' state into the lines a
 * host receives. Controls stay in the order AddControl took them, and that is also the order of
 * the submitted lines. SubmitForm sends what Results gathers along with the fields Create filled.
 */
#include "forms/HtmlForm.h"

#include "document/DocumentHost.h"
#include "document/SectionList.h"
#include "forms/FormControls.h"
#include "markup/Attributes.h"
#include "platform/core/Ascii.h"

ThtmlForm* ThtmlForm::Create(TSectionList& document, const TAttributeList* attributes) {
  auto form = std::make_unique<ThtmlForm>();
  form->Document = &document;
  if (attributes) {
    // A repeated attribute: the last one counts.
    for (const TAttribute* a : *attributes) {
      switch (a->Symbol) {
        // Keeps at most four characters, case unchanged: "posting" becomes "post".
        case haMethod: form->SubmitMethod = a->TextValue.substr(0, 4); break;
        case haAction: form->ActionAddress = a->TextValue; break;
        case haTarget: form->TargetName = a->TextValue; break;
        case haEnctype: form->EncodingType = a->TextValue; break;
        default: break;
      }
    }
  }
  // Taken before the move below, which leaves form null.
  ThtmlForm* result = form.get();
  document.Forms.push_back(std::move(form));
  return result;
}

TPageControl* ThtmlForm::AddControl(std::unique_ptr<TPageControl> control) {
  controls_.push_back(std::move(control));
  return controls_.back().get();
}

void ThtmlForm::UncheckGroup(TRadioControl* radio) {
  // Radio buttons without a name form no group, so none is unchecked.
  if (radio->ControlName.empty()) return;
  for (const auto& control : controls_) {
    auto* other = dynamic_cast<TRadioControl*>(control.get());
    if (other && other != radio && plat::ToLowerAscii(other->ControlName) == plat::ToLowerAscii(radio->ControlName))
      other->Radio().SetChecked(false);
  }
}

void ThtmlForm::ResetForm() {
  for (const auto& control : controls_) control->ResetToDefault();
}

std::vector<std::string> ThtmlForm::Results(const std::string& extra) {
  std::vector<std::string> results;
  for (const auto& control : controls_) {
    std::string text;
    // Only a false return ends a control's items; an empty text is skipped, so "a=1", "", "a=3"
    // yields two lines.
    for (int index = 0; control->GetSubmission(index, text); ++index) {
      if (!text.empty()) results.push_back(text);
      text.clear();
    }
  }
  if (!extra.empty()) results.push_back(extra);
  return results;
}

void ThtmlForm::SubmitForm(const std::string& extra) {
  TDocumentHost* host = Document->Host;
  if (!host || !host->TakesSubmissions()) return;
  host->SubmitForm({ActionAddress, TargetName, EncodingType, SubmitMethod, Results(extra)});
}
