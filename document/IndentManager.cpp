/*
 * Works out how far floats and list levels push in a column's edges, keeping each push as a band
 * of Ys with an offset from the column's limit. A new band is placed from the edge that earlier
 * bands leave, so the order of registration decides the result. Floats and side records are
 * indexed at once; a list level stays on the open list until it is closed, and is then indexed the
 * same way. Edge and bottom queries combine the indexes with the open list. Offsets leave the
 * limits out, so SetLimits can move the column under existing bands.
 */
#include "document/IndentManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Sums are built in int64_t and narrowed here, so an operand has to be widened before the
// addition: 2147483647 + 10 then gives 2147483647 instead of overflowing.
int Saturate(int64_t v) {
  constexpr int64_t lo = std::numeric_limits<int>::min();
  constexpr int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(v, lo, hi));
}

// A negative level would open a band with LevelId 0, which every float
// query would then take for a float reaching to the end of the page.
int ClampLevel(int level) { return std::clamp(level, 0, IndentManager::MaxLevel); }

}  // namespace

// Leaves activeLevel_ as it is; SetLimits puts it back to 0. Without that, entering the same level
// again would open no band.
void IndentManager::RemoveAll() {
  if (bands_) {
    bands_->left.clear();
    bands_->right.clear();
    bands_->openLevels.clear();
    bands_->settledLeft.Clear();
    bands_->settledRight.Clear();
    bands_->leftReach.clear();
    bands_->lastSettledLeft = 0;
    bands_->hasLeftFloat = bands_->hasRightFloat = false;
    bands_->leftFloatBottom = bands_->rightFloatBottom = 0;
  }
}

const std::vector<IndentRec>& IndentManager::LeftRecs() const {
  static const std::vector<IndentRec> none;
  return bands_ ? bands_->left : none;
}

const std::vector<IndentRec>& IndentManager::RightRecs() const {
  static const std::vector<IndentRec> none;
  return bands_ ? bands_->right : none;
}

IndentManager::Bands& IndentManager::Made() {
  if (!bands_) bands_ = std::make_unique<Bands>();
  return *bands_;
}

void IndentManager::SetLimits(int left, int right) {
  leftLimit_ = left;
  rightLimit_ = right;
  activeLevel_ = 0;
}

int IndentManager::LeftEdgeAt(int y) const {
  if (!bands_) return leftLimit_;
  // Open levels are missing from the profile because their ToY is not final yet, so they are
  // compared one by one. The furthest push wins and pushes do not add up: 35 and 105 give 105.
  int64_t offset = bands_->settledLeft.At(y);
  for (size_t index : bands_->openLevels) {
    const IndentRec& rec = bands_->left[index];
    if (rec.Covers(y)) offset = std::max<int64_t>(offset, rec.Offset);
  }
  return Saturate(int64_t{leftLimit_} + offset);
}

int IndentManager::RightEdgeAt(int y) const {
  // Right offsets are filed negated, hence the subtraction: Offset -105 under a limit of 600 puts
  // the edge at 495.
  return bands_ ? Saturate(int64_t{rightLimit_} - bands_->settledRight.At(y)) : rightLimit_;
}

void IndentManager::IndexSettledLeft(size_t index) {
  Bands& bands = *bands_;
  const IndentRec& rec = bands.left[index];
  std::map<int, int>& reach = bands.leftReach;
  bands.settledLeft.Raise(rec.FromY, rec.ToY, rec.Offset);
  bands.leftFloatBottom = bands.hasLeftFloat ? std::max(bands.leftFloatBottom, rec.ToY) : rec.ToY;
  // Bands do not settle in the order they were made: a level at index 3 that closes after the
  // float at index 5 was added leaves 5 as the newest.
  bands.lastSettledLeft = bands.hasLeftFloat ? std::max(bands.lastSettledLeft, index) : index;
  bands.hasLeftFloat = true;
  // A band reaching no further down than one at least as far right adds
  // nothing to NestedFloatBottom.
  auto further = reach.lower_bound(rec.Offset);
  if (further != reach.end() && further->second >= rec.ToY) return;
  // Those it outreaches both ways go.
  auto it = further;
  while (it != reach.begin()) {
    auto before = std::prev(it);
    if (before->second > rec.ToY) break;
    it = before;
  }
  // An entry with the same offset has to go as well, since emplace would not replace it. Given
  // 50->300 and 100->200, adding 80->250 removes nothing, while adding 100->320 removes both.
  if (further != reach.end() && further->first == rec.Offset) ++further;
  reach.erase(it, further);
  reach.emplace(rec.Offset, rec.ToY);
}

void IndentManager::AddFloat(TFloatingObject& image, int y) {
  const TFloatSide side = image.FloatSide();
  if (side == TFloatSide::None) return;
  const int64_t width = image.FloatWidth();
  const int64_t hspace = image.HSpace();
  IndentRec rec;
  rec.FromY = y;
  rec.ToY = Saturate(int64_t{y} + image.FloatHeight() + 2 * int64_t{image.VSpace()});
  rec.LevelId = 0;
  if (side == TFloatSide::Left) {
    // Read before the band is stored, so that the float is not pushed aside by itself. At an edge
    // of 35, width 100 and hspace 5 give indent 35 and Offset 140.
    const int64_t edge = int64_t{LeftEdgeAt(y)} - leftLimit_;
    image.SetIndent(Saturate(edge));
    rec.Offset = Saturate(edge + width + hspace);
    Made().left.push_back(rec);
    IndexSettledLeft(bands_->left.size() - 1);
  } else {
    // With limit and edge at 600, width 100 and hspace 5, r is -105 and the indent 500: the
    // picture spans 500 to 600 with its gap on the left. That indent counts from the left limit
    // because layout keeps the left limit at 0.
    const int64_t r = int64_t{RightEdgeAt(y)} - rightLimit_ - (width + hspace);
    // Placed so that its right side touches the edge as it was pushed in.
    image.SetIndent(Saturate(rightLimit_ + r + hspace));
    rec.Offset = Saturate(r);
    AddRight(rec);
  }
}

void IndentManager::AddSideRecord(int y, int width, TFloatSide side, int height) {
  IndentRec rec;
  rec.FromY = y;
  rec.ToY = Saturate(int64_t{y} + height);
  rec.LevelId = 0;
  if (side == TFloatSide::Left) {
    rec.Offset = Saturate(int64_t{LeftEdgeAt(y)} - leftLimit_ + width);
    Made().left.push_back(rec);
    IndexSettledLeft(bands_->left.size() - 1);
  } else if (side == TFloatSide::Right) {
    rec.Offset = Saturate(int64_t{RightEdgeAt(y)} - rightLimit_ - width);
    AddRight(rec);
  }
}

void IndentManager::AddRight(const IndentRec& rec) {
  Bands& bands = Made();
  bands.right.push_back(rec);
  bands.settledRight.Raise(rec.FromY, rec.ToY, -int64_t{rec.Offset});
  bands.rightFloatBottom =
      bands.hasRightFloat ? std::max(bands.rightFloatBottom, rec.ToY) : rec.ToY;
  bands.hasRightFloat = true;
}

int IndentManager::LowestFloatBottom() const {
  if (!bands_) return 0;
  const Bands& bands = *bands_;
  // The flags tell whether a side has bands, since a real bottom may be 0 or negative. Closed list
  // levels count on the left too.
  if (bands.hasLeftFloat && bands.hasRightFloat)
    return std::max(bands.leftFloatBottom, bands.rightFloatBottom);
  if (bands.hasLeftFloat) return bands.leftFloatBottom;
  return bands.hasRightFloat ? bands.rightFloatBottom : 0;
}

void IndentManager::FloatBottoms(int& left, int& right) const {
  left = right = 0;
  if (!bands_) return;
  if (bands_->hasLeftFloat) left = Saturate(int64_t{bands_->leftFloatBottom} + 1);
  if (bands_->hasRightFloat) right = Saturate(int64_t{bands_->rightFloatBottom} + 1);
}

int IndentManager::NestedFloatBottom() const {
  if (!bands_) return 1;
  const Bands& bands = *bands_;
  // The indent of the newest band of the active level (settled bands count
  // as level 0).
  int levelOffset = 0;
  if (activeLevel_ == 0) {
    if (bands.hasLeftFloat) levelOffset = bands.left[bands.lastSettledLeft].Offset;
  } else {
    // The active level may have no open band, because EnterStrayItemLevel can skip levels without
    // opening any; levelOffset then stays 0.
    for (auto it = bands.openLevels.rbegin(); it != bands.openLevels.rend(); ++it)
      if (bands.left[*it].LevelId == activeLevel_) {
        levelOffset = bands.left[*it].Offset;
        break;
      }
  }
  bool found = false;
  int bottom = 0;
  // ToYs fall as offsets grow, so the first entry past levelOffset has the largest bottom. At
  // offset 35, entries 135->200 and 170->150 give 200, returned as 201 if no open level reaches
  // further.
  auto further = bands.leftReach.upper_bound(levelOffset);
  if (further != bands.leftReach.end()) {
    bottom = further->second;
    found = true;
  }
  for (size_t index : bands.openLevels) {
    const IndentRec& rec = bands.left[index];
    if (rec.Offset > levelOffset) {
      bottom = found ? std::max(bottom, rec.ToY) : rec.ToY;
      found = true;
    }
  }
  return found ? Saturate(int64_t{bottom} + 1) : 1;
}

void IndentManager::OpenLevel(int y, int level, int indent) {
  IndentRec rec;
  rec.Offset = Saturate(int64_t{LeftEdgeAt(y)} - leftLimit_ + indent);
  rec.FromY = y;
  rec.ToY = OpenLevelToY;
  rec.LevelId = level;
  Bands& bands = Made();
  bands.openLevels.push_back(bands.left.size());
  bands.left.push_back(rec);
}

// A closed level becomes an ordinary left band: it still holds back what
// floats beside it, and it ends just above the block that closed it.
void IndentManager::CloseLevelsDeeperThan(int y, int level) {
  if (!bands_) return;
  std::vector<size_t>& open = bands_->openLevels;
  size_t kept = 0;
  for (size_t index : open) {
    IndentRec& rec = bands_->left[index];
    if (rec.LevelId > level) {
      rec.LevelId = 0;
      // LevelId and ToY must be final before indexing, which copies ToY. ToY is exclusive: closing
      // at 200 stores 199, so 198 is the last Y covered.
      rec.ToY = Saturate(int64_t{y} - 1);
      IndexSettledLeft(index);
    } else {
      open[kept++] = index;
    }
  }
  open.resize(kept);
}

void IndentManager::EnterLevel(int y, int level) {
  level = ClampLevel(level);
  if (level > activeLevel_) {
    // Each band starts from the edge left by the one before: going from level 0 to 2 without
    // floats, at a ListIndent of 35, gives offsets 35 and 70.
    for (int k = activeLevel_ + 1; k <= level; ++k) OpenLevel(y, k, ListIndent);
  } else if (level < activeLevel_ && activeLevel_ > 0) {
    CloseLevelsDeeperThan(y, level);
  }
  activeLevel_ = level;
}

void IndentManager::EnterStrayItemLevel(int y, int level) {
  level = ClampLevel(level);
  // A jump of more than one level changes activeLevel_ alone: going from 0 to 2 opens no band, and
  // from 3 to 0 closes none.
  if (level == activeLevel_ + 1)
    OpenLevel(y, level, StrayItemIndent);
  else if (activeLevel_ == level + 1 && activeLevel_ > 0)
    CloseLevelsDeeperThan(y, level);
  activeLevel_ = level;
}
