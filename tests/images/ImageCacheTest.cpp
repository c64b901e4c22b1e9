// The cache's counting and ageing on a cache of its own: uses given and
// given back, entries freed only when unused and older than the limit.
#include <gtest/gtest.h>

#include <memory>

#include "images/ImageCache.h"

namespace {

std::unique_ptr<TBitmapItem> Item() {
  return std::make_unique<TBitmapItem>(std::make_unique<plat::Bitmap>(2, 2), nullptr, trOpaque);
}

TEST(ImageCache, UsesAreCountedAndGivenBack) {
  TStringBitmapList cache;
  TBitmapItem* added = cache.AddObject("A.BMP", Item());
  EXPECT_EQ(added->Users, 1);
  // Letter case does not make another entry.
  EXPECT_EQ(cache.TakePicture("a.bmp"), added);
  EXPECT_EQ(cache.TakePicture("A.Bmp"), added);
  EXPECT_EQ(added->Users, 3);
  EXPECT_EQ(cache.Count(), 1);
  for (int i = 0; i < 3; ++i) cache.ReleaseUse("A.BMP");
  EXPECT_EQ(added->Users, 0);
  cache.ReleaseUse("UNKNOWN");  // nothing to give back
  EXPECT_EQ(cache.TakePicture("UNKNOWN"), nullptr);
}

TEST(ImageCache, AgeingFreesOnlyUnusedEntriesPastTheLimit) {
  struct Case {
    const char* what;
    int limit;
    int documents;  // documents begun after the use was given back
    bool kept;
  } cases[] = {
      {"within the limit", 5, 5, true},
      {"past the limit", 5, 6, false},
      {"limit 0: gone with the next document", 0, 1, false},
      {"limit 0: kept until then", 0, 0, true},
  };
  for (const Case& c : cases) {
    TStringBitmapList cache;
    cache.SetAgeLimit(c.limit);
    cache.AddObject("X", Item());
    cache.ReleaseUse("X");
    for (int i = 0; i < c.documents; ++i) cache.AgeAll();
    EXPECT_EQ(cache.Find("X") != nullptr, c.kept) << c.what;
  }
}

TEST(ImageCache, AnEntryInUseIsNeverFreed) {
  TStringBitmapList cache;
  cache.SetAgeLimit(0);
  cache.AddObject("USED", Item());
  for (int i = 0; i < 30; ++i) cache.AgeAll();
  cache.PurgeUnused();
  ASSERT_TRUE(cache.Find("USED"));
  EXPECT_EQ(cache.Find("USED")->IdleAge, 30);
  // Taking it makes it young again.
  cache.TakePicture("USED");
  EXPECT_EQ(cache.Find("USED")->IdleAge, 0);
}

TEST(ImageCache, ALowerLimitFreesIdleEntriesAtOnce) {
  TStringBitmapList cache;
  cache.SetAgeLimit(10);
  cache.AddObject("OLD", Item());
  cache.AddObject("YOUNG", Item());
  cache.AddObject("USED", Item());
  cache.ReleaseUse("OLD");
  cache.ReleaseUse("YOUNG");
  for (int i = 0; i < 4; ++i) cache.AgeAll();
  cache.TakePicture("YOUNG");
  cache.ReleaseUse("YOUNG");
  cache.AgeAll();
  cache.SetAgeLimit(2);
  EXPECT_FALSE(cache.Find("OLD"));   // idle for 5
  EXPECT_TRUE(cache.Find("YOUNG"));  // idle for 1
  EXPECT_TRUE(cache.Find("USED"));
  EXPECT_EQ(cache.AgeLimit(), 2);
  cache.PurgeUnused();
  EXPECT_FALSE(cache.Find("YOUNG"));
  EXPECT_TRUE(cache.Find("USED"));
}

}  // namespace
