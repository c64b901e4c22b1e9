// Short-cuts typed with the modifier let go first: the letter went down
// with Ctrl or Alt held, so the short-cut counts when it comes up.
#include <gtest/gtest.h>

#include "tests/support/MenuFixture.h"

using testing_support::MenuFixture;

namespace {

class ShortcutReleaseOrderTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    disc_.Write("tolv.htm", "<p>Serial 1234</p>");
    Start();
    system_->clipboard = u"old";
  }
  // The letter goes down with the modifier held and comes up after it.
  void ChordReleasingModifierFirst(int key, plat::TShiftState modifier) {
    system_->KeyDown(Form(), key, modifier);
    system_->KeyUp(Form(), key, 0);
  }
};

TEST_F(ShortcutReleaseOrderTest, CopyAndSelectAllCount) {
  ChordReleasingModifierFirst('A', plat::ssCtrl);
  ChordReleasingModifierFirst('C', plat::ssCtrl);
  EXPECT_EQ(Clipboard(), "Serial 1234");
}

TEST_F(ShortcutReleaseOrderTest, AltXCloses) {
  ChordReleasingModifierFirst('X', plat::ssAlt);
  EXPECT_TRUE(Form().Closed());
}

TEST_F(ShortcutReleaseOrderTest, ALetterTypedAloneIsNoShortCut) {
  const struct {
    int key;
    plat::TShiftState down;
  } cases[] = {{'A', 0}, {'C', 0}, {'X', 0}, {'C', plat::ssAlt}, {'X', plat::ssCtrl}};
  for (const auto& c : cases) {
    system_->KeyDown(Form(), c.key, c.down);
    system_->KeyUp(Form(), c.key, 0);
  }
  EXPECT_EQ(Clipboard(), "old");
  EXPECT_FALSE(Form().Closed());
  EXPECT_EQ(View().GetSelectedText(), "");
}

}  // namespace
