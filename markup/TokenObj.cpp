#include "markup/TokenObj.h"

#include <algorithm>

TokenObj::TokenObj() : positions_(InitialCapacity) { chars_.reserve(InitialCapacity); }

void TokenObj::AddRun(const char* chars, int count, int32_t firstPosition) {
  if (count <= 0) return;
  const size_t start = chars_.size();
  chars_.append(chars, static_cast<size_t>(count));
  size_t capacity = positions_.size();
  while (capacity < chars_.size()) capacity += CapacityStep;
  if (capacity != positions_.size()) positions_.resize(capacity);
  for (int i = 0; i < count; ++i) positions_[start + static_cast<size_t>(i)] = firstPosition + i;
}

void TokenObj::AddToken(const TokenObj& other) {
  const size_t n = chars_.size();
  const size_t m = other.chars_.size();
  if (positions_.size() < n + m) positions_.resize(n + m + CapacityStep);
  // After the resize, so that adding a token to itself reads valid entries.
  std::copy_n(other.positions_.begin(), m, positions_.begin() + static_cast<ptrdiff_t>(n));
  chars_.append(other.chars_, 0, m);
}
