// Window sizes and places from tolv.ini at the ends of the 32-bit range:
// kept to what a screen can hold, never overflowing on the way.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/MenuFixture.h"

using testing_support::MenuFixture;

namespace {

class SettingsLimitsTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    system_->screen = {1024, 768};
  }
};

TEST_F(SettingsLimitsTest, ExtremeNumbersAreClampedToScreenCoordinates) {
  constexpr int kMax = 32767;       // the largest X window coordinate
  constexpr int kExtent = 8192;     // the largest window side
  const struct {
    const char* settings;
    plat::TRect outer;
  } cases[] = {
      {"Width=2147483647\nHeight=2147483647\n",
       plat::TRect::FromSize((1024 - kExtent) / 2, (768 - kExtent) / 2, kExtent, kExtent)},
      {"Width=$80000000\nHeight=-$80000000\n",
       plat::TRect::FromSize((1024 - 200) / 2, (768 - 100) / 2, 200, 100)},
      {"Width=$7FFFFFFF\nHeight=300\nCenter=0\nLeft=$80000000\nTop=2147483647\n",
       plat::TRect::FromSize(-kMax, kMax, kExtent, 300)},
      {"Width=400\nHeight=300\nCenter=0\nLeft=-2147483648\nTop=-$80000000\n",
       plat::TRect::FromSize(-kMax, -kMax, 400, 300)},
      {"Width=400\nHeight=300\nCenter=0\nLeft=2000\nTop=-50\n",
       plat::TRect::FromSize(2000, -50, 400, 300)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    disc_.Write("tolv.ini", std::string("[MainForm]\n") + c.settings);
    TfmMain& form = Start();
    EXPECT_EQ(system_->HostOf(form).outer, c.outer);
  }
}

}  // namespace
