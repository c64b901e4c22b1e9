// Copying from a UTF-8 page gives its characters, whatever code page it
// was shown in.
#include <gtest/gtest.h>

#include "tests/support/MenuFixture.h"

using testing_support::MenuFixture;

namespace {

class Utf8ClipboardTest : public MenuFixture {};

// The three pages reach UTF-8 by two routes: the first and third name it in a meta tag, the second
// begins with the byte order mark EF BB BF, which must not turn up in the copied text.
TEST_F(Utf8ClipboardTest, CtrlCGivesThePagesCharacters) {
  const struct {
    const char* page;
    const char16_t* copied;
  } cases[] = {
      {"<meta charset=\"utf-8\"><p>\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", u"Привет"},
      {"\xEF\xBB\xBF<p>\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", u"Αθήνα"},
      {"<meta charset=\"utf-8\"><p>\xC5\x81\xC3\xB3\x64\xC5\xBA", u"Łódź"},
  };
  for (const auto& c : cases) {
    disc_.Write("tolv.htm", c.page);
    Start();
    system_->PressKey(Form(), 'A', plat::ssCtrl);
    system_->PressKey(Form(), 'C', plat::ssCtrl);
    // The expected strings all differ, so text left on the clipboard by the case before cannot
    // pass for this one's.
    EXPECT_EQ(system_->clipboard, c.copied) << c.page;
  }
}

}  // namespace
