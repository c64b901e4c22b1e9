#include "markup/TokenObj.h"

#include <algorithm>

TokenObj::TokenObj() : positions_(InitialCapacity) { chars_.reserve(InitialCapacity); }

void TokenObj::Grow() {
  const size_t steps = (chars_.size() - positions_.size() + CapacityStep - 1) / CapacityStep;
  positions_.resize(positions_.size() + steps * CapacityStep);
}

void TokenObj::AddToken(const TokenObj& other) {
  const size_t n = chars_.size();
  const size_t m = other.chars_.size();
  if (positions_.size() < n + m) positions_.resize(n + m + CapacityStep);
  // After the resize, so that adding a token to itself reads valid entries.
  std::copy_n(other.positions_.begin(), m, positions_.begin() + static_cast<ptrdiff_t>(n));
  chars_.append(other.chars_, 0, m);
}
