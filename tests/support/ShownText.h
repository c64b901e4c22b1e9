#pragma once
// The text a page view shows: the text of each text block of its document
// that has any (the top level, not inside tables), a line each. Tests that check which
// page is on screen compare it, since the view does not keep the page's
// source once the document is built.

#include <string>

#include "document/Section.h"
#include "document/SectionList.h"
#include "viewer/PageView.h"

namespace testing_support {

inline std::string ShownText(TPageView& view) {
  std::string text;
  for (TSectionBase* block : view.Document()) {
    const auto* section = dynamic_cast<const TSection*>(block);
    if (section && !section->Text().empty()) {
      if (!text.empty()) text += '\n';
      text += section->Text();
    }
  }
  return text;
}

}  // namespace testing_support
