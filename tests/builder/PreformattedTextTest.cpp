// Preformatted lines keep every character and the page index it came from,
// for lines far longer than the pieces the builder hands over, with
// entities, tabs and 8-bit characters in them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/Section.h"
#include "document/SectionList.h"
#include "tests/builder/PageHarness.h"

namespace {

using testing_support::PageHarness;

struct Expected {
  std::string text;
  std::vector<int> sources;
};

TEST(PreformattedText, LongLinesKeepTheirCharactersAndSourceIndexes) {
  // A line of 450 characters: words, runs of blanks, a tab (shown as a
  // blank) and Latin-1 letters.
  std::string first;
  for (int i = 0; first.size() < 450; ++i) {
    first += "word";
    first += static_cast<char>('a' + i % 26);
    first += i % 7 == 0 ? "   " : (i % 11 == 0 ? "\t" : " ");
    if (i % 13 == 0) first += "\xE9\xFC";
  }
  // A second line with an entity in the middle of the 201-character piece
  // and another at the end.
  const std::string before(230, 'x'), after(180, 'y');
  const std::string second = before + "&lt;" + after + "&amp;";
  const std::string page = "<pre>" + first + "\n" + second + "</pre>";

  Expected lines[2];
  int at = 5;  // "<pre>"
  for (char c : first) {
    lines[0].text += c == '\t' ? ' ' : c;
    lines[0].sources.push_back(at++);
  }
  ++at;  // the line end
  for (char c : before) {
    lines[1].text += c;
    lines[1].sources.push_back(at++);
  }
  lines[1].text += '<';
  lines[1].sources.push_back(at);
  at += 4;
  for (char c : after) {
    lines[1].text += c;
    lines[1].sources.push_back(at++);
  }
  lines[1].text += '&';
  lines[1].sources.push_back(at);

  PageHarness harness;
  harness.Show(page);
  TSectionList& document = harness.View().Document();
  int line = 0;
  for (int b = 0; b < document.Count(); ++b) {
    auto* block = dynamic_cast<TSection*>(document[b]);
    if (!block || std::string(block->KindName()) != "TPreFormated" || block->Text().empty())
      continue;
    ASSERT_LT(line, 2) << "more preformatted lines than the page has";
    const Expected& want = lines[line++];
    EXPECT_EQ(block->Text(), want.text);
    ASSERT_EQ(block->Text().size(), want.sources.size());
    for (size_t i = 0; i < want.sources.size(); ++i)
      ASSERT_EQ(block->PositionToSource(block->FirstPosition + static_cast<int>(i)),
                want.sources[i])
          << "line " << line << " character " << i;
  }
  EXPECT_EQ(line, 2);
}

}  // namespace
