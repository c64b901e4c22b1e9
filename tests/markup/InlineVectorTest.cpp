// InlineVector against std::vector: the same operations in the same order
// must leave the same records, whether the list is inline or on the heap,
// and copies and moves must stay independent of their source. Records only
// 4-aligned are tried too, in a list that sits at an address that is not a
// multiple of 8 (where the heap block's address is kept).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

#include "markup/InlineVector.h"

namespace {

struct Rec {
  int a = 0;
  long long b = 0;
  bool operator==(const Rec&) const = default;
};

// As a line record: ints only.
struct IntRec {
  int a = 0;
  int b = 0;
  int c = 0;
  bool operator==(const IntRec&) const = default;
};

template <typename R>
R Record(int a, unsigned b) {
  if constexpr (std::is_same_v<R, Rec>) return Rec{a, static_cast<long long>(b)};
  else return IntRec{a, static_cast<int>(b), -a};
}

template <typename R>
void ExpectSame(const InlineVector<R>& list, const std::vector<R>& model, int step) {
  ASSERT_EQ(list.size(), model.size()) << "step " << step;
  EXPECT_EQ(list.empty(), model.empty()) << "step " << step;
  EXPECT_GE(list.capacity(), list.size()) << "step " << step;
  size_t i = 0;
  for (const R& r : list) EXPECT_EQ(r, model[i++]) << "step " << step << " record " << i;
}

// The arena outlives the list: what moved into it is never freed by the
// list, and a list in it grows into a heap block of its own.
template <typename R>
void FollowVector(InlineVector<R>& list, Arena& arena) {
  std::mt19937 rnd(17);
  std::vector<R> model;
  for (int step = 0; step < 4000; ++step) {
    int op = static_cast<int>(rnd() % 100);
    if (op < 55) {
      R r = Record<R>(step, static_cast<unsigned>(rnd()));
      list.push_back(r);
      model.push_back(r);
    } else if (op < 62 && !model.empty()) {
      // A record of the list itself, appended while the list may grow.
      size_t at = rnd() % model.size();
      list.push_back(list[at]);
      model.push_back(model[at]);
    } else if (op < 66) {
      list.shrink_to_fit();
    } else if (op < 70) {
      list.MoveInto(arena);
      EXPECT_EQ(list.InArena(), model.size() > 1) << "step " << step;
      EXPECT_EQ(list.capacity(), std::max<size_t>(model.size(), 1)) << "step " << step;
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
      InlineVector<R> copy = list;
      list.push_back(Record<R>(1, 1));  // the copy must not see it
      ExpectSame(copy, model, step);
      list = copy;
    } else {
      InlineVector<R> moved = std::move(list);
      ExpectSame(moved, model, step);
      list = std::move(moved);
    }
    ExpectSame(list, model, step);
    if (::testing::Test::HasFatalFailure()) return;
  }
}


TEST(InlineVectorTest, FollowsAVectorThroughEveryOperation) {
  Arena arena;
  InlineVector<Rec> list;
  FollowVector(list, arena);
}

TEST(InlineVectorTest, FollowsAVectorWithRecordsOnlyFourAligned) {
  Arena arena;
  struct alignas(8) Holder {
    int before = 0;
    InlineVector<IntRec> list;
  } holder;
  ASSERT_NE(reinterpret_cast<uintptr_t>(&holder.list) % 8, 0u);
  FollowVector(holder.list, arena);
  EXPECT_EQ(holder.before, 0);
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
