// InlineVector against std::vector: the same operations in the same order
// must leave the same records, whether the list is inline or on the heap,
// and copies and moves must stay independent of their source.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "markup/InlineVector.h"

namespace {

struct Rec {
  int a = 0;
  long long b = 0;
  bool operator==(const Rec&) const = default;
};

void ExpectSame(const InlineVector<Rec>& list, const std::vector<Rec>& model, int step) {
  ASSERT_EQ(list.size(), model.size()) << "step " << step;
  EXPECT_EQ(list.empty(), model.empty()) << "step " << step;
  EXPECT_GE(list.capacity(), list.size()) << "step " << step;
  size_t i = 0;
  for (const Rec& r : list) EXPECT_EQ(r, model[i++]) << "step " << step << " record " << i;
}

TEST(InlineVectorTest, FollowsAVectorThroughEveryOperation) {
  std::mt19937 rnd(17);
  InlineVector<Rec> list;
  std::vector<Rec> model;
  for (int step = 0; step < 4000; ++step) {
    int op = static_cast<int>(rnd() % 100);
    if (op < 55) {
      Rec r{step, static_cast<long long>(rnd())};
      list.push_back(r);
      model.push_back(r);
    } else if (op < 62 && !model.empty()) {
      // A record of the list itself, appended while the list may grow.
      size_t at = rnd() % model.size();
      list.push_back(list[at]);
      model.push_back(model[at]);
    } else if (op < 70) {
      list.shrink_to_fit();
    } else if (op < 75) {
      list.reserve(rnd() % 20);
    } else if (op < 80) {
      list.clear();
      model.clear();
    } else if (op < 88 && !model.empty()) {
      size_t at = rnd() % model.size();
      list[at].a = -step;
      model[at].a = -step;
      EXPECT_EQ(list.back(), model.back());
      EXPECT_EQ(list.front(), model.front());
    } else if (op < 94) {
      InlineVector<Rec> copy = list;
      list.push_back({1, 1});  // the copy must not see it
      ExpectSame(copy, model, step);
      list = copy;
    } else {
      InlineVector<Rec> moved = std::move(list);
      ExpectSame(moved, model, step);
      list = std::move(moved);
    }
    ExpectSame(list, model, step);
    if (HasFatalFailure()) return;
  }
}

TEST(InlineVectorTest, OneRecordNeedsNoHeapAndComesBackInline) {
  InlineVector<Rec> list;
  EXPECT_EQ(list.capacity(), 1u);
  list.push_back({1, 2});
  EXPECT_EQ(list.capacity(), 1u);
  EXPECT_EQ(static_cast<const void*>(list.data()), static_cast<const void*>(&list));
  list.push_back({3, 4});
  EXPECT_GE(list.capacity(), 2u);
  EXPECT_NE(static_cast<const void*>(list.data()), static_cast<const void*>(&list));
  list.clear();
  list.push_back({5, 6});
  list.shrink_to_fit();
  EXPECT_EQ(list.capacity(), 1u);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], (Rec{5, 6}));
}

}  // namespace
