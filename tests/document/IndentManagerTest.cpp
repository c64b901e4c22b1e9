/*
 * Checks how floats, aligned tables and list levels narrow a text column from either side. The
 * tests feed the manager bands, each an offset from the column limit over a range of y that starts
 * at FromY and ends before ToY, and then ask for the edges and float bottoms that follow. A new
 * band builds on the edge found at its own starting y, so the order of calls decides the offsets.
 * The last test sends random calls to the manager and to a slow model that scans its bands, and
 * compares both after every step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "document/IndentManager.h"

namespace {

// An image that floats, recording where the manager put it.
class FakeFloat : public TFloatingObject {
 public:
  FakeFloat(TFloatSide side, int width, int height, int hspace, int vspace)
      : side_(side), width_(width), height_(height), hspace_(hspace), vspace_(vspace) {}

  int FloatWidth() const override { return width_; }
  int FloatHeight() const override { return height_; }
  int HSpace() const override { return hspace_; }
  int VSpace() const override { return vspace_; }
  TFloatSide FloatSide() const override { return side_; }
  void SetIndent(int indent) override { indent_ = indent; }

  // Empty until SetIndent is called, so a test can tell an object that was never placed from one
  // placed at 0.
  std::optional<int> indent_;

 private:
  TFloatSide side_;
  int width_, height_, hspace_, vspace_;
};

// A manager as a cell sets it up for laying out a 500-pixel column.
class IndentManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    im.RemoveAll();
    im.SetLimits(0, 500);
    im.AvailWidth = 500;
  }

  IndentManager im;
};

TEST_F(IndentManagerTest, WithoutBandsTheEdgesAreTheLimits) {
  im.SetLimits(30, 230);
  for (int y : {INT_MIN, -1, 0, 1, 5000, IndentManager::OpenLevelToY, INT_MAX}) {
    EXPECT_EQ(im.LeftEdgeAt(y), 30) << y;
    EXPECT_EQ(im.RightEdgeAt(y), 230) << y;
  }
  int left = -1, right = -1;
  im.FloatBottoms(left, right);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(im.LowestFloatBottom(), 0);
  EXPECT_EQ(im.NestedFloatBottom(), 1);
}

// The band is 60 + 2 * 2 = 64 pixels high, from 40 up to but not including 104. LowestFloatBottom
// gives that end itself, 104, while FloatBottoms gives the y after it; its 105 equals the band's
// width of 100 + 5 only by chance.
TEST_F(IndentManagerTest, LeftFloatCoversItsHeightAndBothVerticalSpaces) {
  FakeFloat image(TFloatSide::Left, 100, 60, 5, 2);
  im.AddFloat(image, 40);
  EXPECT_EQ(image.indent_, 0);

  const struct { int y, left; } rows[] = {{39, 0}, {40, 105}, {103, 105}, {104, 0}};
  for (const auto& r : rows) {
    EXPECT_EQ(im.LeftEdgeAt(r.y), r.left) << r.y;
    EXPECT_EQ(im.RightEdgeAt(r.y), 500) << r.y;
  }
  EXPECT_EQ(im.LowestFloatBottom(), 104);
  int left = 0, right = 0;
  im.FloatBottoms(left, right);
  EXPECT_EQ(left, 105);
  EXPECT_EQ(right, 0);

  // Painting moves the column and keeps the bands.
  im.SetLimits(200, 700);
  EXPECT_EQ(im.LeftEdgeAt(40), 305);
  EXPECT_EQ(im.LeftEdgeAt(104), 200);
  EXPECT_EQ(im.RightEdgeAt(40), 700);
}

// Left offsets add up: b starts at a's edge, 105, and moves it to 105 + 40 + 3 = 148. b covers
// only 10 to 29, so at 30 the edge falls back to a's.
TEST_F(IndentManagerTest, FloatsOnTheSameSideStackOutwardIn) {
  FakeFloat a(TFloatSide::Left, 100, 60, 5, 0);
  FakeFloat b(TFloatSide::Left, 40, 20, 3, 0);
  im.AddFloat(a, 10);
  im.AddFloat(b, 10);
  EXPECT_EQ(a.indent_, 0);
  EXPECT_EQ(b.indent_, 105);
  EXPECT_EQ(im.LeftEdgeAt(10), 148);
  EXPECT_EQ(im.LeftEdgeAt(30), 105);  // b has ended, a goes on

  // Right floats: each one's right side touches the edge before it.
  FakeFloat c(TFloatSide::Right, 100, 60, 5, 0);
  FakeFloat d(TFloatSide::Right, 50, 60, 5, 0);
  im.AddFloat(c, 10);
  im.AddFloat(d, 10);
  // c takes 500 - 100 = 400 and its 5 pixels of space move the edge to 395. d then sits at 395 -
  // 50 = 345 and leaves the edge at 340, which is stored as -160 because right offsets are
  // negative.
  EXPECT_EQ(c.indent_, 400);
  EXPECT_EQ(d.indent_, 345);
  EXPECT_EQ(im.RightEdgeAt(10), 340);
  EXPECT_EQ(im.RightRecs().back().Offset, -160);
  int left = 0, right = 0;
  im.FloatBottoms(left, right);
  EXPECT_EQ(left, 71);
  EXPECT_EQ(right, 71);
}

TEST_F(IndentManagerTest, ObjectsThatDoNotFloatRegisterNothing) {
  FakeFloat inline_image(TFloatSide::None, 100, 60, 5, 2);
  im.AddFloat(inline_image, 0);
  EXPECT_FALSE(inline_image.indent_.has_value());
  im.AddSideRecord(0, 80, TFloatSide::None, 50);
  EXPECT_TRUE(im.LeftRecs().empty());
  EXPECT_TRUE(im.RightRecs().empty());
}

// The height is used as given, so the left band covers 10 to 39 and the right one 10 to 59. The
// third record builds on the edge at its own y: 80 + 50 = 130.
TEST_F(IndentManagerTest, SideRecordsForAlignedTables) {
  im.AddSideRecord(10, 80, TFloatSide::Left, 30);
  im.AddSideRecord(10, 120, TFloatSide::Right, 50);
  EXPECT_EQ(im.LeftEdgeAt(10), 80);
  EXPECT_EQ(im.LeftEdgeAt(39), 80);
  EXPECT_EQ(im.LeftEdgeAt(40), 0);  // no vertical space for tables
  EXPECT_EQ(im.RightEdgeAt(59), 380);
  EXPECT_EQ(im.RightEdgeAt(60), 500);
  // A second table beside the first starts at its edge.
  im.AddSideRecord(20, 50, TFloatSide::Left, 5);
  EXPECT_EQ(im.LeftEdgeAt(20), 130);
  EXPECT_EQ(im.LowestFloatBottom(), 60);
}

// Entering level 2 from 0 opens one band per level passed, each 35 further in than the one before.
// Going back finishes the deeper band: its LevelId becomes 0 and its ToY y - 1, here 79. As ToY
// itself is not covered, the edge is already back at 35 for y 79.
TEST_F(IndentManagerTest, ListLevelsOpenAndClose) {
  im.EnterLevel(10, 2);
  ASSERT_EQ(im.LeftRecs().size(), 2u);
  EXPECT_EQ(im.LeftRecs()[0].Offset, 35);
  EXPECT_EQ(im.LeftRecs()[1].Offset, 70);
  EXPECT_EQ(im.LeftRecs()[1].LevelId, 2);
  EXPECT_EQ(im.LeftEdgeAt(10), 70);
  EXPECT_EQ(im.LeftEdgeAt(9), 0);
  // Open levels are no floats.
  EXPECT_EQ(im.LowestFloatBottom(), 0);

  im.EnterLevel(80, 1);
  EXPECT_EQ(im.ActiveLevel(), 1);
  EXPECT_EQ(im.LeftRecs()[1].LevelId, 0);
  EXPECT_EQ(im.LeftRecs()[1].ToY, 79);
  EXPECT_EQ(im.LeftEdgeAt(78), 70);
  EXPECT_EQ(im.LeftEdgeAt(79), 35);
  // The closed level now counts as a float band.
  EXPECT_EQ(im.LowestFloatBottom(), 79);

  // Entering the level already active changes nothing.
  im.EnterLevel(90, 1);
  EXPECT_EQ(im.LeftRecs().size(), 2u);

  im.EnterLevel(100, 0);
  EXPECT_EQ(im.LeftEdgeAt(100), 0);
  EXPECT_EQ(im.LowestFloatBottom(), 99);
}

// The level band is placed from the edge at its own y, 100 + 5 + 35 = 140, and that sum is stored.
// It is not worked out again when the float ends at 200.
TEST_F(IndentManagerTest, ListLevelBesideAFloatIndentsFromTheFloat) {
  FakeFloat image(TFloatSide::Left, 100, 200, 5, 0);
  im.AddFloat(image, 0);
  im.EnterLevel(20, 1);
  EXPECT_EQ(im.LeftEdgeAt(20), 140);
  // Below the float the level band still holds the indent it was given.
  EXPECT_EQ(im.LeftEdgeAt(300), 140);
}

TEST_F(IndentManagerTest, LevelsOutsideTheRangeAreClamped) {
  im.EnterLevel(0, 2);
  im.EnterLevel(10, -3);
  EXPECT_EQ(im.ActiveLevel(), 0);
  im.EnterLevel(20, 1);
  // Had -3 been kept, this would have opened a band numbered 0 that the
  // float queries took for a float reaching to the end of the page.
  EXPECT_EQ(im.LeftRecs().back().LevelId, 1);
  EXPECT_EQ(im.LowestFloatBottom(), 9);

  IndentManager deep;
  deep.SetLimits(0, 500);
  deep.EnterLevel(0, INT_MAX);
  EXPECT_EQ(deep.ActiveLevel(), IndentManager::MaxLevel);
  EXPECT_EQ(deep.LeftEdgeAt(0), IndentManager::MaxLevel * ListIndent);
}

// A stray item opens a band only when it goes exactly one level deeper, and closes bands only when
// it comes back exactly one. Any other jump just changes the active level, so a single record
// exists at the end.
TEST_F(IndentManagerTest, StrayListItemLevels) {
  const struct {
    int y, level, activeAfter, leftEdgeAtY;
  } steps[] = {
      {10, 1, 1, 15},  // one level deeper: opens a 15-pixel band
      {20, 1, 1, 15},  // same level: nothing new
      {30, 3, 3, 15},  // two levels deeper: no band, the level is taken
      {40, 2, 2, 15},  // one level back from 3: closes bands deeper than 2 (none)
      {50, 1, 1, 15},  // one level back from 2: closes nothing deeper than 1
      {60, 0, 0, 0},   // back to 0: the band of level 1 ends above y
  };
  for (const auto& s : steps) {
    im.EnterStrayItemLevel(s.y, s.level);
    EXPECT_EQ(im.ActiveLevel(), s.activeAfter) << "y " << s.y;
    EXPECT_EQ(im.LeftEdgeAt(s.y), s.leftEdgeAtY) << "y " << s.y;
  }
  ASSERT_EQ(im.LeftRecs().size(), 1u);
  EXPECT_EQ(im.LeftRecs()[0].ToY, 59);
}

// A float counts as nested when its offset is greater than that of the active level's band. The
// first band's 20 is less than 55, so the answer is 1, the value for no float. The second float
// reaches 55 + 105 = 160 and ends at 70, which gives 71.
TEST_F(IndentManagerTest, NestedFloatBottomCountsFloatsInsideTheItem) {
  // A float before the list, reaching less far than the list's indent.
  im.AddSideRecord(0, 20, TFloatSide::Left, 500);
  im.EnterLevel(0, 1);  // level band at 20 + 35
  EXPECT_EQ(im.NestedFloatBottom(), 1);

  FakeFloat inside(TFloatSide::Left, 100, 60, 5, 0);
  im.AddFloat(inside, 10);
  EXPECT_EQ(inside.indent_, 55);
  EXPECT_EQ(im.NestedFloatBottom(), 71);
}

TEST_F(IndentManagerTest, RemoveAllKeepsTheLimits) {
  FakeFloat image(TFloatSide::Right, 100, 60, 5, 2);
  im.AddFloat(image, 0);
  im.EnterLevel(0, 3);
  im.RemoveAll();
  EXPECT_EQ(im.LeftEdgeAt(0), 0);
  EXPECT_EQ(im.RightEdgeAt(0), 500);
  EXPECT_EQ(im.LowestFloatBottom(), 0);
}

// Sums that leave the int range stop at its ends. The tall float's offset, 35 + 2 * INT_MAX, and
// its bottom both become INT_MAX, and the 1 that FloatBottoms and NestedFloatBottom add does not
// wrap them round.
TEST_F(IndentManagerTest, HugeSizesSaturateInsteadOfOverflowing) {
  im.EnterLevel(0, 1);
  FakeFloat tall(TFloatSide::Left, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
  im.AddFloat(tall, 1000);
  EXPECT_EQ(tall.indent_, ListIndent);
  EXPECT_EQ(im.LeftEdgeAt(1000), INT_MAX);
  EXPECT_EQ(im.LowestFloatBottom(), INT_MAX);
  int left = 0, right = 0;
  im.FloatBottoms(left, right);
  EXPECT_EQ(left, INT_MAX);
  EXPECT_EQ(im.NestedFloatBottom(), INT_MAX);

  FakeFloat wide(TFloatSide::Right, INT_MAX, 10, INT_MAX, 0);
  im.AddFloat(wide, 0);
  EXPECT_EQ(im.RightEdgeAt(0), 500 + INT_MIN);  // offset saturated at INT_MIN

  // The indent counts the width alone, without the space beside it, so 500 - INT_MAX still fits in
  // an int although the offset did not.
  EXPECT_EQ(wide.indent_, 500 - INT_MAX);

  im.EnterLevel(INT_MIN, 0);  // closes the level band at INT_MIN - 1
  EXPECT_EQ(im.LeftRecs().front().ToY, INT_MIN);
}

// The manager's answers worked out the plain way: every query walks every
// band. The indexed manager must agree with it on any sequence of calls.
class WalkingIndents {
 public:
  void RemoveAll() { left_.clear(), right_.clear(); }
  // Setting limits puts the level back to 0 but does not close open level bands, so the next
  // EnterLevel counts its steps from 0.
  void SetLimits(int left, int right) { leftLimit_ = left, rightLimit_ = right, level_ = 0; }

  // The furthest reaching band wins, not the newest. Starting from 0 keeps the edge from going
  // outside the limit when a negative width has made a band's offset negative.
  int LeftEdgeAt(int y) const {
    int64_t offset = 0;
    for (const IndentRec& r : left_)
      if (r.Covers(y)) offset = std::max<int64_t>(offset, r.Offset);
    return Clamp(leftLimit_ + offset);
  }
  int RightEdgeAt(int y) const {
    int64_t offset = 0;
    for (const IndentRec& r : right_)
      if (r.Covers(y)) offset = std::min<int64_t>(offset, r.Offset);
    return Clamp(rightLimit_ + offset);
  }
  // The edge is turned back into an offset before the width is added, so the record does not
  // depend on where the column stands. The sums are made in 64 bits, as y + height may pass the
  // int range.
  void AddSide(int y, int64_t width, bool left, int64_t height) {
    IndentRec r{0, y, Clamp(y + height), 0};
    if (left) {
      r.Offset = Clamp(LeftEdgeAt(y) - int64_t{leftLimit_} + width);
      left_.push_back(r);
    } else {
      r.Offset = Clamp(RightEdgeAt(y) - int64_t{rightLimit_} - width);
      right_.push_back(r);
    }
  }
  // An optional is used instead of a start value of 0 because a band can end above 0: from -50
  // with height 10 it ends at -40, which must win over the empty answer.
  int LowestFloatBottom() const {
    std::optional<int> bottom;
    for (const auto* recs : {&left_, &right_})
      for (const IndentRec& r : *recs)
        if (r.LevelId == 0) bottom = std::max(bottom.value_or(INT_MIN), r.ToY);
    return bottom.value_or(0);
  }
  int FloatBottom(bool left) const {
    std::optional<int> bottom;
    for (const IndentRec& r : left ? left_ : right_)
      if (r.LevelId == 0) bottom = std::max(bottom.value_or(INT_MIN), r.ToY);
    return bottom ? Clamp(int64_t{*bottom} + 1) : 0;
  }
  // The last band with the active level's number counts, since a level can be opened a second time
  // after SetLimits went back to 0 and left its first band open.
  int NestedFloatBottom() const {
    int levelOffset = 0;
    for (const IndentRec& r : left_)
      if (r.LevelId == level_) levelOffset = r.Offset;
    std::optional<int> bottom;
    for (const IndentRec& r : left_)
      if (r.Offset > levelOffset) bottom = std::max(bottom.value_or(INT_MIN), r.ToY);
    return bottom ? Clamp(int64_t{*bottom} + 1) : 1;
  }
  void EnterLevel(int y, int level, bool stray) {
    level = std::clamp(level, 0, IndentManager::MaxLevel);
    if (stray) {
      if (level == level_ + 1) Open(y, level, IndentManager::StrayItemIndent);
      else if (level_ == level + 1 && level_ > 0) Close(y, level);
    } else if (level > level_) {
      for (int k = level_ + 1; k <= level; ++k) Open(y, k, ListIndent);
    } else if (level < level_) {
      Close(y, level);
    }
    level_ = level;
  }
  const std::vector<IndentRec>& Left() const { return left_; }
  const std::vector<IndentRec>& Right() const { return right_; }

 private:
  static int Clamp(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
  void Open(int y, int level, int indent) {
    left_.push_back({Clamp(LeftEdgeAt(y) - int64_t{leftLimit_} + indent), y,
                     IndentManager::OpenLevelToY, level});
  }
  // A closed band keeps its offset and, with LevelId 0, counts as a float from then on. Closing at
  // or above its own FromY leaves a band that covers no y.
  void Close(int y, int level) {
    for (IndentRec& r : left_)
      if (r.LevelId > level) r.LevelId = 0, r.ToY = Clamp(int64_t{y} - 1);
  }

  std::vector<IndentRec> left_, right_;
  int leftLimit_ = 0, rightLimit_ = 0, level_ = 0;
};

bool SameRecs(const std::vector<IndentRec>& a, const std::vector<IndentRec>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const IndentRec& x, const IndentRec& y) {
    return x.Offset == y.Offset && x.FromY == y.FromY && x.ToY == y.ToY && x.LevelId == y.LevelId;
  });
}

// Random pages of floats, aligned tables and list levels, laid out mostly
// downwards as the builder does but with steps back up, repaints at other
// limits, empty and inverted bands and sizes at the int range's ends.
TEST(IndentManagerIndexTest, AnswersAsAWalkOverEveryBandWould) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const bool extremes = seed % 5 == 0;
    auto size = [&](int lo, int hi) {
      if (extremes && pick(0, 9) == 0) return pick(0, 1) ? INT_MAX : INT_MIN + pick(0, 3);
      return pick(lo, hi);
    };
    IndentManager im;
    WalkingIndents ref;
    im.SetLimits(0, 600);
    ref.SetLimits(0, 600);
    int y = 0;
    for (int step = 0; step < 400; ++step) {
      // One step in eight goes up by as much as 120 and the others go down by at most 40, so bands
      // are not added in order of y.
      y = std::max(-50, y + (pick(0, 7) == 0 ? -pick(0, 120) : pick(0, 40)));
      switch (pick(0, 9)) {
        case 0:
        case 1: {
          const TFloatSide side = pick(0, 1) ? TFloatSide::Left : TFloatSide::Right;
          FakeFloat image(side, size(0, 150), size(-10, 200), pick(0, 8), pick(0, 4));
          im.AddFloat(image, y);
          ref.AddSide(y, int64_t{image.FloatWidth()} + image.HSpace(), side == TFloatSide::Left,
                      int64_t{image.FloatHeight()} + 2 * int64_t{image.VSpace()});
          break;
        }
        case 2: {
          const bool left = pick(0, 1);
          const int width = size(0, 200), height = size(-5, 300);
          im.AddSideRecord(y, width, left ? TFloatSide::Left : TFloatSide::Right, height);
          ref.AddSide(y, width, left, height);
          break;
        }
        case 3:
        case 4:
        case 5:
        case 6: {
          const bool stray = pick(0, 4) == 0;
          const int level = pick(0, 5) == 0 ? pick(-2, 12) : pick(0, 4);
          if (stray)
            im.EnterStrayItemLevel(y, level);
          else
            im.EnterLevel(y, level);
          ref.EnterLevel(y, level, stray);
          break;
        }
        case 7:
          if (pick(0, 5) == 0) {
            const int left = pick(-100, 300);
            im.SetLimits(left, left + pick(0, 800));
            ref.SetLimits(im.LeftLimit(), im.RightLimit());
          }
          break;
        case 8:
          if (pick(0, 40) == 0) {
            im.RemoveAll();
            ref.RemoveAll();
          }
          break;
        default:
          break;
      }
      ASSERT_TRUE(SameRecs(im.LeftRecs(), ref.Left())) << "step " << step;
      ASSERT_TRUE(SameRecs(im.RightRecs(), ref.Right())) << "step " << step;
      ASSERT_EQ(im.LowestFloatBottom(), ref.LowestFloatBottom()) << "step " << step;
      int left = 0, right = 0;
      im.FloatBottoms(left, right);
      ASSERT_EQ(left, ref.FloatBottom(true)) << "step " << step;
      ASSERT_EQ(right, ref.FloatBottom(false)) << "step " << step;
      ASSERT_EQ(im.NestedFloatBottom(), ref.NestedFloatBottom()) << "step " << step;
      for (int q = 0; q < 6; ++q) {
        // The first query of each step goes to one end of the int range; the other five stay
        // within 400 of y, near the latest bands.
        const int at = q == 0 ? (pick(0, 1) ? INT_MIN : INT_MAX) : y + pick(-400, 400);
        ASSERT_EQ(im.LeftEdgeAt(at), ref.LeftEdgeAt(at)) << "step " << step << " y " << at;
        ASSERT_EQ(im.RightEdgeAt(at), ref.RightEdgeAt(at)) << "step " << step << " y " << at;
      }
    }
  }
}

}  // namespace
