/*
 * Keeps a step map from Y to depth: Split cuts steps at a band's two ends, Raise deepens those
 * between and merges equal neighbours, and At reads the step at or before y.
 */
#include "document/BandProfile.h"

#include <algorithm>
#include <iterator>

int64_t BandProfile::At(int y) const {
  auto it = steps_.upper_bound(y);
  return it == steps_.begin() ? 0 : std::prev(it)->second;
}

std::map<int, int64_t>::iterator BandProfile::Split(int y) {
  auto it = steps_.upper_bound(y);
  if (it != steps_.begin()) {
    auto before = std::prev(it);
    if (before->first == y) return before;
    return steps_.emplace_hint(it, y, before->second);
  }
  return steps_.emplace_hint(it, y, 0);
}

void BandProfile::Raise(int from, int to, int64_t depth) {
  if (from >= to || depth <= 0) return;
  auto end = Split(to);
  auto begin = Split(from);
  for (auto it = begin; it != end; ++it) it->second = std::max(it->second, depth);
  // Drop the steps (from `from` to `to` itself) that now repeat the depth
  // before them.
  int64_t previous = begin == steps_.begin() ? 0 : std::prev(begin)->second;
  auto stop = std::next(end);
  // Raising 10..20 and then 20..30 to 5 leaves 10->5 and 30->0; the step at 20 repeats 5 and goes.
  for (auto it = begin; it != stop;) {
    if (it->second == previous) {
      it = steps_.erase(it);
    } else {
      previous = it->second;
      ++it;
    }
  }
}
