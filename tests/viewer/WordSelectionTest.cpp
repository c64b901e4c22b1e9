// Double-clicking a word selects the word under the pointer, also at the
// end of a paragraph, and copying it gives just that word.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/viewer/ViewerFixture.h"

namespace {

enum class Half { Middle, Right };

struct WordCase {
  const char* what;
  const char* page;
  int position;  // caret position of the character double-clicked
  Half half;
  const char* word;
};

class WordSelectionTest : public ViewerFixture, public ::testing::WithParamInterface<WordCase> {};

TEST_P(WordSelectionTest, SelectsAndCopiesTheWordUnderThePointer) {
  const WordCase& c = GetParam();
  Show(c.page);
  Paint();
  auto at = c.half == Half::Right ? testing_support::CharRightHalfPoint(*view_, c.position)
                                  : testing_support::CharPoint(*view_, c.position);
  ASSERT_TRUE(at.has_value());
  system_->DoubleClick(*form_, at->X, at->Y);
  EXPECT_EQ(view_->GetSelectedText(), c.word);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordSelectionTest,
    ::testing::Values(
        // "first word" holds positions 0 to 9; the next paragraph starts at 10.
        WordCase{"right half of a paragraph's last letter", "<p>first word</p><p>next line</p>", 9,
                 Half::Right, "word"},
        WordCase{"middle of a paragraph's last word", "<p>first word</p><p>next line</p>", 7,
                 Half::Middle, "word"},
        WordCase{"first letter of the next paragraph", "<p>first word</p><p>next line</p>", 10,
                 Half::Middle, "next"},
        WordCase{"right half of a heading's last letter", "<h1>Title</h1>Body text", 4, Half::Right,
                 "Title"},
        WordCase{"right half inside a word", "<p>alpha beta</p>", 1, Half::Right, "alpha"}),
    [](const auto& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

}  // namespace
