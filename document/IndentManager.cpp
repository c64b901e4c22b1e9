#include "document/IndentManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

int Saturate(int64_t v) {
  constexpr int64_t lo = std::numeric_limits<int>::min();
  constexpr int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(v, lo, hi));
}

// A negative level would open a band with LevelId 0, which every float
// query would then take for a float reaching to the end of the page.
int ClampLevel(int level) { return std::clamp(level, 0, IndentManager::MaxLevel); }

}  // namespace

void IndentManager::RemoveAll() {
  leftRecs_.clear();
  rightRecs_.clear();
}

void IndentManager::SetLimits(int left, int right) {
  leftLimit_ = left;
  rightLimit_ = right;
  activeLevel_ = 0;
}

int IndentManager::LeftEdgeAt(int y) const {
  int64_t offset = 0;
  for (const IndentRec& rec : leftRecs_)
    if (rec.Covers(y)) offset = std::max<int64_t>(offset, rec.Offset);
  return Saturate(int64_t{leftLimit_} + offset);
}

int IndentManager::RightEdgeAt(int y) const {
  int64_t offset = 0;
  for (const IndentRec& rec : rightRecs_)
    if (rec.Covers(y)) offset = std::min<int64_t>(offset, rec.Offset);
  return Saturate(int64_t{rightLimit_} + offset);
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
    const int64_t edge = int64_t{LeftEdgeAt(y)} - leftLimit_;
    image.SetIndent(Saturate(edge));
    rec.Offset = Saturate(edge + width + hspace);
    leftRecs_.push_back(rec);
  } else {
    const int64_t r = int64_t{RightEdgeAt(y)} - rightLimit_ - (width + hspace);
    // Placed so that its right side touches the edge as it was pushed in.
    image.SetIndent(Saturate(rightLimit_ + r + hspace));
    rec.Offset = Saturate(r);
    rightRecs_.push_back(rec);
  }
}

void IndentManager::AddSideRecord(int y, int width, TFloatSide side, int height) {
  IndentRec rec;
  rec.FromY = y;
  rec.ToY = Saturate(int64_t{y} + height);
  rec.LevelId = 0;
  if (side == TFloatSide::Left) {
    rec.Offset = Saturate(int64_t{LeftEdgeAt(y)} - leftLimit_ + width);
    leftRecs_.push_back(rec);
  } else if (side == TFloatSide::Right) {
    rec.Offset = Saturate(int64_t{RightEdgeAt(y)} - rightLimit_ - width);
    rightRecs_.push_back(rec);
  }
}

int IndentManager::LowestFloatBottom() const {
  bool found = false;
  int bottom = 0;
  for (const auto* list : {&leftRecs_, &rightRecs_})
    for (const IndentRec& rec : *list)
      if (rec.LevelId == 0) {
        bottom = found ? std::max(bottom, rec.ToY) : rec.ToY;
        found = true;
      }
  return bottom;
}

void IndentManager::FloatBottoms(int& left, int& right) const {
  auto bottomOf = [](const std::vector<IndentRec>& recs) {
    bool found = false;
    int bottom = 0;
    for (const IndentRec& rec : recs)
      if (rec.LevelId == 0) {
        bottom = found ? std::max(bottom, rec.ToY) : rec.ToY;
        found = true;
      }
    return found ? Saturate(int64_t{bottom} + 1) : 0;
  };
  left = bottomOf(leftRecs_);
  right = bottomOf(rightRecs_);
}

int IndentManager::NestedFloatBottom() const {
  int levelOffset = 0;
  for (const IndentRec& rec : leftRecs_)
    if (rec.LevelId == activeLevel_) levelOffset = rec.Offset;
  bool found = false;
  int bottom = 0;
  for (const IndentRec& rec : leftRecs_)
    if (rec.Offset > levelOffset) {
      bottom = found ? std::max(bottom, rec.ToY) : rec.ToY;
      found = true;
    }
  return found ? Saturate(int64_t{bottom} + 1) : 1;
}

void IndentManager::OpenLevel(int y, int level, int indent) {
  IndentRec rec;
  rec.Offset = Saturate(int64_t{LeftEdgeAt(y)} - leftLimit_ + indent);
  rec.FromY = y;
  rec.ToY = OpenLevelToY;
  rec.LevelId = level;
  leftRecs_.push_back(rec);
}

// A closed level becomes an ordinary left band: it still holds back what
// floats beside it, and it ends just above the block that closed it.
void IndentManager::CloseLevelsDeeperThan(int y, int level) {
  for (IndentRec& rec : leftRecs_)
    if (rec.LevelId > level) {
      rec.LevelId = 0;
      rec.ToY = Saturate(int64_t{y} - 1);
    }
}

void IndentManager::EnterLevel(int y, int level) {
  level = ClampLevel(level);
  if (level > activeLevel_) {
    for (int k = activeLevel_ + 1; k <= level; ++k) OpenLevel(y, k, ListIndent);
  } else if (level < activeLevel_ && activeLevel_ > 0) {
    CloseLevelsDeeperThan(y, level);
  }
  activeLevel_ = level;
}

void IndentManager::EnterStrayItemLevel(int y, int level) {
  level = ClampLevel(level);
  if (level == activeLevel_ + 1)
    OpenLevel(y, level, StrayItemIndent);
  else if (activeLevel_ == level + 1 && activeLevel_ > 0)
    CloseLevelsDeeperThan(y, level);
  activeLevel_ = level;
}
