// The token buffer's capacity rule and its copying of source indexes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "markup/TokenObj.h"

namespace {

// Fills a token one character at a time with the letters a to z in rotation, giving character i
// the index firstPosition + i; length 0 returns a token nothing was added to.
TokenObj TokenOf(int length, int32_t firstPosition) {
  TokenObj token;
  for (int i = 0; i < length; ++i) token.AddChar(static_cast<char>('a' + i % 26), firstPosition + i);
  return token;
}

// Single adds start from room for 300 and gain 50 only when a character no longer fits: the 301st
// makes it 350, the 351st 400.
TEST(TokenObj, CapacityGrowsByFiftyPastThreeHundred) {
  const struct {
    int Chars;
    int Capacity;
  } cases[] = {{0, 300}, {100, 300}, {300, 300}, {301, 350}, {350, 350}, {351, 400}, {1000, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Chars);
    EXPECT_EQ(TokenOf(c.Chars, 0).Capacity(), c.Capacity);
  }
}

// Appending a token reallocates only if the total exceeds the current capacity, and then to the
// total plus 50. 290 + 100 = 390 gives 440, while 200 + 100 fits the first 300 exactly. An own
// length of 301 already has room for 350, so 49 more fit and 50 more give 351 + 50 = 401.
TEST(TokenObj, AddTokenGrowsToTotalPlusFifty) {
  const struct {
    int Own;
    int Other;
    int Capacity;
  } cases[] = {{290, 100, 440}, {100, 100, 300}, {200, 100, 300}, {0, 301, 351}, {301, 49, 350}, {301, 50, 401}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Own << " + " << c.Other);
    TokenObj token = TokenOf(c.Own, 0);
    const TokenObj other = TokenOf(c.Other, 1000);
    token.AddToken(other);
    EXPECT_EQ(token.Capacity(), c.Capacity);
    ASSERT_EQ(token.Length(), c.Own + c.Other);
    EXPECT_EQ(token.Chars().substr(static_cast<size_t>(c.Own)), other.Chars());
    // The other token's indexes start at 1000, above any index of the own part, so a mixed-up copy
    // shows.
    for (int i = 0; i < c.Other; ++i) ASSERT_EQ(token.Position(c.Own + i), 1000 + i) << i;
    if (c.Own > 0) {
      EXPECT_EQ(token.Position(c.Own - 1), c.Own - 1);
    }
  }
}

// The lexer appends whole runs of page text at once; the result must be
// what appending them one by one gives.
TEST(TokenObj, AddRunMatchesSingleAdds) {
  const std::string text(420, 'r');
  for (int before : {0, 250, 299}) {
    // The counts land on and just past the edges: 250 + 50 fills 300 exactly, 250 + 51 needs 350.
    // 250 + 120 = 370 must end at 400 as single adds do, not at the 420 that AddToken's rule would
    // give.
    for (int count : {1, 50, 51, 120}) {
      SCOPED_TRACE(testing::Message() << before << " + " << count);
      TokenObj bulk = TokenOf(before, 0);
      TokenObj single = TokenOf(before, 0);
      bulk.AddRun(text.data(), count, 900);
      for (int i = 0; i < count; ++i) single.AddChar('r', 900 + i);
      EXPECT_EQ(bulk.Chars(), single.Chars());
      EXPECT_EQ(bulk.Capacity(), single.Capacity());
      EXPECT_TRUE(std::equal(bulk.Positions().begin(), bulk.Positions().end(),
                             single.Positions().begin(), single.Positions().end()));
    }
  }
}

TEST(TokenObj, ClearKeepsTheAllocation) {
  // 400 characters push the capacity past the initial 300, so falling back to the starting size
  // would be noticed.
  TokenObj token = TokenOf(400, 0);
  const int capacity = token.Capacity();
  const int32_t* storage = token.Positions().data();
  token.Clear();
  EXPECT_TRUE(token.Empty());
  EXPECT_TRUE(token.Positions().empty());
  token.AddChar('z', 7);
  EXPECT_EQ(token.Capacity(), capacity);
  EXPECT_EQ(token.Positions().data(), storage);
  EXPECT_EQ(token.Chars(), "z");
  EXPECT_EQ(token.Position(0), 7);
}

// Source and destination are the same object, so the copy must cover just the two characters held
// at the start, although the length changes meanwhile.
TEST(TokenObj, AddToItself) {
  TokenObj token;
  token.AddChar('a', 4);
  token.AddChar('b', 9);
  token.AddToken(token);
  EXPECT_EQ(token.Chars(), "abab");
  EXPECT_EQ(std::vector<int32_t>(token.Positions().begin(), token.Positions().end()),
            (std::vector<int32_t>{4, 9, 4, 9}));
}

}  // namespace
