#pragma once
// ThtmlForm: one form of the page. It groups its controls (which it owns),
// resets them and gathers their values into a submission for the host.

#include <memory>
#include <string>
#include <vector>

#include "document/InlineObjects.h"

class TSectionList;
class TAttributeList;
class TPageControl;
class TRadioControl;

class ThtmlForm : public TDocumentForm {
 public:
  // Appends itself to the document's forms (which own it); attributes may
  // be null (the implicit form of controls outside any FORM).
  static ThtmlForm* Create(TSectionList& document, const TAttributeList* attributes);

  TPageControl* AddControl(std::unique_ptr<TPageControl> control);
  // Unchecks the other radio buttons of the form with the same name.
  void UncheckGroup(TRadioControl* radio);
  void ResetForm();
  // Hands the results (and extra last, when not empty) to the host.
  void SubmitForm(const std::string& extra);
  // The lines a submission would carry, without sending them.
  std::vector<std::string> Results(const std::string& extra);

  const std::vector<std::unique_ptr<TPageControl>>& Controls() const { return controls_; }

  TSectionList* Document = nullptr;
  std::string SubmitMethod = "Get";
  std::string ActionAddress;
  std::string TargetName;
  std::string EncodingType;

 private:
  std::vector<std::unique_ptr<TPageControl>> controls_;
};
