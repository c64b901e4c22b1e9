// The attribute list and the shared reading rules for values.

#include <gtest/gtest.h>

#include "tests/parser/LexerProbe.h"

namespace {

// A TD with two WIDTH attributes: Find answers the first, a consumer that
// walks the list ends with the last.
TEST(AttributeList, FindGivesFirstOfDuplicates) {
  TLexerProbe lexer;
  lexer.BeginText("<td width=10 align=center width=\"20%\">");
  lexer.NextSymbol();
  const TAttribute* width = lexer.Attributes.Find(haWidth);
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(width->TextValue, "10");
  EXPECT_EQ(width->NumValue, 10);
  EXPECT_EQ(lexer.Attributes.Last()->TextValue, "20%");
  EXPECT_EQ(lexer.Attributes.Find(haHeight), nullptr);
}

TEST(AttributeList, ClearFreesAll) {
  TAttributeList list;
  list.Add(haAlign, "left", 0);
  list.Add(haWidth, "5", 5);
  list.ClearAndFree();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Find(haAlign), nullptr);
}

TEST(Attribute, KeywordsAndPercentages) {
  const struct {
    const char* Text;
    const char* Keyword;
    bool Matches;
    bool Percent;
  } cases[] = {
      {"center", "CENTER", true, false},  {"Center", "center", true, false},
      {"center ", "center", false, false}, {"cent", "center", false, false},
      {"", "left", false, false},         {"50%", "50", false, true},
      {"%5", "x", false, true},           {"50", "50", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const TAttribute attribute(haAlign, c.Text, 0);
    EXPECT_EQ(attribute.ValueIs(c.Keyword), c.Matches);
    EXPECT_EQ(attribute.IsPercent(), c.Percent);
  }
}

}  // namespace
