// Pages that push the builder to its limits: numbers at the edge of the
// integer range, a comment that never closes.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/builder/PageHarness.h"

using testing_support::PageHarness;
using testing_support::Signature;

namespace {

// The numbers of the ordered items, in order.
std::string ItemNumbers(const testing_support::JsonValue& dump) {
  // Blocks without a "number" are skipped, whatever their kind, and a blank goes in only between
  // two numbers. Items 1 and 2 give "1 2", and a page with no numbered item gives "".
  std::string numbers;
  for (const auto& block : dump["blocks"].Items()) {
    if (!block.Has("number")) continue;
    if (!numbers.empty()) numbers += ' ';
    numbers += std::to_string(block["number"].Int());
  }
  return numbers;
}

// Counting one past INT_MAX would overflow a signed int, so the number has to stick instead:
// start=2147483646 gives 2147483646, then 2147483647 twice. TYPE=A changes how a number is shown,
// not the number in the dump.
TEST(HostilePages, ListNumbersStopAtTheLargestInteger) {
  const std::string max = std::to_string(INT_MAX);
  const struct {
    const char* page;
    std::string numbers;
  } cases[] = {
      {"<ol start=2147483647><li>a<li>b<li>c</ol>", max + " " + max + " " + max},
      {"<ol start=2147483646><li>a<li>b<li>c</ol>",
       std::to_string(INT_MAX - 1) + " " + max + " " + max},
      {"<ol start=2147483647 type=A><li>a<li>b</ol>", max + " " + max},
  };
  for (const auto& c : cases) {
    PageHarness harness;
    EXPECT_EQ(ItemNumbers(harness.Show(c.page)), c.numbers) << c.page;
  }
}

// The signature shows that the text read before the open comment or declaration still becomes a
// block, down to the blank in "After ".
TEST(HostilePages, AnUnclosedCommentKeepsTheTextBeforeIt) {
  const struct {
    const char* page;
    const char* signature;
  } cases[] = {
      // The empty block before the first paragraph is every page's.
      {"<p>Before</p>After<!-- open", "S() PS S(Before) PS S(After)"},
      {"<p>Before</p>After <!DOCTYPE", "S() PS S(Before) PS S(After )"},
      {"Only<!-- open", "S(Only)"},
  };
  for (const auto& c : cases) {
    PageHarness harness;
    EXPECT_EQ(Signature(harness.Show(c.page)), c.signature) << c.page;
  }
}

// Every text of the blocks, cells and captions, in document order, with "|"
// between blocks.
void CollectTexts(const testing_support::JsonValue& blocks, std::string& out) {
  for (const auto& block : blocks.Items()) {
    // A block's own text comes first, then its caption, then its cells row by row. Cells hold
    // blocks of their own, so the recursion reaches tables inside tables: the nested page gives
    // "A|B|C|D|".
    if (block.Has("text") && !block["text"].Str().empty()) out += block["text"].Str() + "|";
    if (block.Has("caption")) CollectTexts(block["caption"]["blocks"], out);
    if (!block.Has("rows")) continue;
    for (const auto& row : block["rows"].Items())
      for (const auto& cell : row.Items()) CollectTexts(cell["blocks"], out);
  }
}

// Signature names only the top-level blocks, so a table shows there as its bare kind and the
// second check reads what its cells and caption hold. Text straight inside TABLE but outside a
// cell lands in a block before the table.
TEST(HostilePages, ACommentLeftOpenInsideATableKeepsWhatWasRead) {
  const struct {
    const char* page;
    const char* signature;
    const char* texts;
  } cases[] = {
      {"<table><tr><td>In<!-- open", "S() ThtmlTable", "In|"},
      {"A<table><tr><td>B<table><tr><td>C</td><td>D<!-- open", "S(A) ThtmlTable", "A|B|C|D|"},
      {"<table><caption>Cap<!-- open", "S() ThtmlTable", "Cap|"},
      {"<table>Stray<!-- open", "S() S(Stray) ThtmlTable", "Stray|"},
      {"<table><tr><td>X</table>After<!-- open", "S() ThtmlTable S(After)", "X|After|"},
  };
  for (const auto& c : cases) {
    PageHarness harness;
    // Show returns by value; binding the result to a const reference keeps it alive to the end of
    // this pass of the loop.
    const testing_support::JsonValue& dump = harness.Show(c.page);
    EXPECT_EQ(Signature(dump), c.signature) << c.page;
    std::string texts;
    CollectTexts(dump["blocks"], texts);
    EXPECT_EQ(texts, c.texts) << c.page;
  }
}

}  // namespace
