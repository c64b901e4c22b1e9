#pragma once
// Groups of pages written differently that must lay out the same: the whole
// layout dump of each page of a group equals the first page's. A test file
// lists its groups and runs them as a parameterised test.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

struct ReferenceGroup {
  const char* name;
  std::vector<std::string> pages;
};

std::ostream& operator<<(std::ostream& out, const ReferenceGroup& g);

// Shows each page of the group in a fresh viewer and expects its dump to
// equal the first page's; a failure names both pages.
void ExpectSameLayout(const ReferenceGroup& group);

// The fixture and the test names of a table of groups: each group's test is
// named for the group.
class ReferencePagesTest : public ::testing::TestWithParam<ReferenceGroup> {};
std::string GroupName(const ::testing::TestParamInfo<ReferenceGroup>& info);

}  // namespace testing_support
