// What both window backends do with a message box asked for while a window
// paints: no modal loop may start inside a paint.
#include <gtest/gtest.h>

#include "platform/core/BackendCalls.h"

namespace {

TEST(MessageBoxDuringPaint, WaitsForThePaintOrAnswersNo) {
  int shownLater = 0;
  const auto later = [&] { ++shownLater; };
  // Outside a paint the backend shows the box itself.
  EXPECT_FALSE(plat::MessageBoxDuringPaint(plat::TMsgBoxKind::Error, later).has_value());

  plat::PaintingNow(+1);
  plat::PaintingNow(+1);  // paints of two windows, one inside the other's
  EXPECT_EQ(plat::MessageBoxDuringPaint(plat::TMsgBoxKind::Question, later), plat::MsgResult::No);
  EXPECT_EQ(shownLater, 0);
  EXPECT_EQ(plat::MessageBoxDuringPaint(plat::TMsgBoxKind::Error, later), plat::MsgResult::Ok);
  EXPECT_EQ(plat::MessageBoxDuringPaint(plat::TMsgBoxKind::Information, later), plat::MsgResult::Ok);
  EXPECT_EQ(shownLater, 2);
  plat::PaintingNow(-1);
  EXPECT_TRUE(plat::InsidePaint());
  plat::PaintingNow(-1);
  EXPECT_FALSE(plat::InsidePaint());
  EXPECT_FALSE(plat::MessageBoxDuringPaint(plat::TMsgBoxKind::Question, later).has_value());
  EXPECT_EQ(shownLater, 2);
}

}  // namespace
