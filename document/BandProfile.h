#pragma once
// BandProfile: the deepest push-in at each Y over a set of bands that no
// longer change, kept as steps so a page with thousands of closed list
// items answers an edge query in O(log n) instead of walking every band.

#include <cstdint>
#include <map>

class BandProfile {
 public:
  void Clear() { steps_.clear(); }
  // Deepens the profile to at least `depth` for from <= y < to. Bands that
  // push in nothing (depth <= 0) or cover no Y change nothing.
  void Raise(int from, int to, int64_t depth);
  // The deepest band covering y; 0 where none does.
  int64_t At(int y) const;

 private:
  // Makes a step start at y without changing the profile.
  std::map<int, int64_t>::iterator Split(int y);

  // First Y of each step -> its depth, which holds up to the next step.
  // Below the first step the depth is 0. Neighbouring steps never share a
  // depth, so the map stays as small as the profile's shape.
  std::map<int, int64_t> steps_;
};
