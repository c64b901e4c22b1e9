// A grid slot is one word: the cell it owns, or the rows a cover reaches
// down, told apart by a tag bit that must never show through.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "document/SectionList.h"
#include "tables/TableCell.h"
#include "tests/support/TestGraphics.h"

namespace {

TEST(GridSlot, CoversKeepTheirRowsAndOwnNoCell) {
  struct Case {
    int asked, kept;
  } cases[] = {{0, 0}, {1, 1}, {3, 3}, {70000, 70000}, {-4, 0}, {INT_MAX, INT_MAX >> 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    TGridSlot slot = TGridSlot::Cover(c.asked);
    EXPECT_TRUE(slot.Covered());
    EXPECT_EQ(slot.Cell(), nullptr);
    EXPECT_EQ(slot.CoverRows(), c.kept);
    slot.SetCoverRows(2);
    EXPECT_EQ(slot.CoverRows(), 2);
    EXPECT_EQ(slot.Cell(), nullptr);
  }
}

TEST(GridSlot, AStartingSlotOwnsItsCellThroughMoves) {
  testing_support::InstallGraphics();
  TSectionList document(nullptr);
  auto made = std::make_unique<TCellObj>(&document, nullptr, 0);
  TCellObj* cell = made.get();
  std::vector<TGridSlot> row;
  row.push_back(TGridSlot::Cover(4));
  row.push_back(TGridSlot::Starting(std::move(made)));
  // Growing the row moves the slots; the cell stays the one it was.
  for (int i = 0; i < 40; ++i) row.push_back(TGridSlot::Cover(i));
  EXPECT_EQ(row[1].Cell(), cell);
  EXPECT_FALSE(row[1].Covered());
  EXPECT_EQ(row[1].CoverRows(), 0);
  row[1].SetCoverRows(3);  // not a cover: nothing changes
  EXPECT_EQ(row[1].Cell(), cell);
  EXPECT_EQ(row[0].CoverRows(), 4);

  TGridSlot taken = std::move(row[1]);
  EXPECT_EQ(taken.Cell(), cell);
  EXPECT_EQ(row[1].Cell(), nullptr);
  EXPECT_FALSE(row[1].Covered());
  // A cover moved over a cell frees the cell (the sanitizer build sees it).
  taken = TGridSlot::Cover(1);
  EXPECT_EQ(taken.Cell(), nullptr);
  EXPECT_EQ(taken.CoverRows(), 1);
}

}  // namespace
