// CompactText against std::string: the same appends, reservations and
// trims must leave the same text, whether it lives inside the buffer or on
// the heap, and a trimmed short text must come back inside.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "markup/CompactText.h"

namespace {

bool Inside(const CompactText& text) {
  auto at = reinterpret_cast<uintptr_t>(text.data());
  auto self = reinterpret_cast<uintptr_t>(&text);
  return at >= self && at < self + sizeof text;
}

TEST(CompactTextTest, FollowsAStringThroughAppendsReservationsAndTrims) {
  Arena arena;  // outlives the text
  // Where a text block keeps it: only 4-aligned, after an int.
  struct alignas(8) Holder {
    int before = 0;
    CompactText text;
  } holder;
  CompactText& text = holder.text;
  ASSERT_NE(reinterpret_cast<uintptr_t>(&text) % 8, 0u);
  std::mt19937 rnd(5);
  std::string model;
  for (int step = 0; step < 3000; ++step) {
    int op = static_cast<int>(rnd() % 11);
    if (op == 10) {
      // Moved into the arena: the same text, no room to grow, and a heap
      // block of its own again when it does.
      const bool onHeap = !Inside(text);
      text.MoveInto(arena);
      EXPECT_EQ(text.InArena(), onHeap) << "step " << step;
      if (onHeap) {
        EXPECT_EQ(text.capacity(), model.size()) << "step " << step;
      }
    } else if (op < 6) {
      std::string piece(rnd() % 20, static_cast<char>('a' + step % 26));
      text.append(piece.data(), piece.size());
      model += piece;
    } else if (op < 8) {
      text.reserve(model.size() + rnd() % 40);
    } else {
      text.shrink_to_fit();
      EXPECT_EQ(Inside(text), model.size() <= CompactText::kInlineChars) << "step " << step;
      if (model.size() > 400) {
        // Start again with a fresh buffer now and then, so that short
        // texts keep coming.
        text.~CompactText();
        new (&text) CompactText();
        model.clear();
      }
    }
    ASSERT_EQ(text.View(), model) << "step " << step;
    ASSERT_EQ(text.size(), model.size());
    EXPECT_EQ(text.empty(), model.empty());
    EXPECT_GE(text.capacity(), text.size());
    if (!model.empty()) {
      EXPECT_EQ(text.back(), model.back());
    }
  }
  EXPECT_EQ(holder.before, 0);
}

TEST(CompactTextTest, ShortTextNeedsNoHeapAndLongTextIsTrimmedToItsLength) {
  CompactText text;
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text.View(), "");
  text.append("twelve chars", 12);
  EXPECT_TRUE(Inside(text));
  EXPECT_EQ(text.capacity(), CompactText::kInlineChars);
  text.append("!", 1);
  EXPECT_FALSE(Inside(text));
  text.reserve(100);
  EXPECT_EQ(text.capacity(), 100u);
  text.shrink_to_fit();
  EXPECT_EQ(text.capacity(), 13u);
  EXPECT_EQ(text.View(), "twelve chars!");
  EXPECT_EQ(text[6], ' ');

  // Room reserved for more than came: a text that fits goes back inside.
  CompactText exact;
  exact.reserve(40);
  exact.append("twelve chars", 12);
  EXPECT_FALSE(Inside(exact));
  exact.shrink_to_fit();
  EXPECT_TRUE(Inside(exact));
  EXPECT_EQ(exact.View(), "twelve chars");
}

}  // namespace
