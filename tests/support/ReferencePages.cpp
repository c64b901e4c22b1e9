/*
 * Shows a group's pages one after another in a single viewer and compares each layout dump with
 * the first page's.
 */
#include "tests/support/ReferencePages.h"

#include "tests/builder/PageHarness.h"

namespace testing_support {

std::ostream& operator<<(std::ostream& out, const ReferenceGroup& g) { return out << g.name; }

std::string GroupName(const ::testing::TestParamInfo<ReferenceGroup>& info) {
  return info.param.name;
}

void ExpectSameLayout(const ReferenceGroup& group) {
  PageHarness harness;
  // The comma operator shows the page before its dump is taken. A group needs at least one page.
  std::string reference = (harness.View().ShowDocumentText(group.pages[0], ""), harness.DumpText());
  for (size_t i = 1; i < group.pages.size(); ++i) {
    harness.View().ShowDocumentText(group.pages[i], "");
    EXPECT_EQ(harness.DumpText(), reference) << group.pages[i] << "\nagainst\n" << group.pages[0];
  }
}

}  // namespace testing_support
