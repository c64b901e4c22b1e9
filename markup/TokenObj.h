#pragma once
// TokenObj: a piece of 8-bit page text that remembers, for every character,
// the index of the page character it came from. Text blocks map displayed
// characters back to the page with it (selection, source positions), so
// every text the lexer produces travels in one.
//
// The position array grows in fixed steps from a start large enough for a
// whole text run, and Clear keeps it, so reading symbol after symbol does
// not allocate.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TokenObj {
 public:
  static constexpr int InitialCapacity = 300;
  static constexpr int CapacityStep = 50;

  TokenObj();

  // Appends one character with the index of its source character. Inline:
  // preformatted text arrives a character at a time.
  void AddChar(char c, int32_t position) {
    chars_.push_back(c);
    if (chars_.size() > positions_.size()) positions_.resize(positions_.size() + CapacityStep);
    positions_[chars_.size() - 1] = position;
  }
  // Appends count characters that came from consecutive source indexes,
  // starting at firstPosition; the capacity grows as by single AddChar calls.
  // Inline: the lexer hands text over in runs.
  void AddRun(const char* chars, int count, int32_t firstPosition) {
    if (count <= 0) return;
    const size_t start = chars_.size();
    chars_.append(chars, static_cast<size_t>(count));
    if (chars_.size() > positions_.size()) Grow();
    int32_t* out = positions_.data() + start;
    for (int i = 0; i < count; ++i) out[i] = firstPosition + i;
  }
  // Appends all characters of another token with their indexes.
  void AddToken(const TokenObj& other);
  // Empties the text; the position array is kept for reuse.
  void Clear() { chars_.clear(); }

  const std::string& Chars() const { return chars_; }
  int Length() const { return static_cast<int>(chars_.size()); }
  bool Empty() const { return chars_.empty(); }
  // The source index of each character: Positions()[i] belongs to Chars()[i].
  std::span<const int32_t> Positions() const { return {positions_.data(), chars_.size()}; }
  int32_t Position(int i) const { return positions_[static_cast<size_t>(i)]; }
  // Number of position entries allocated; never less than Length().
  int Capacity() const { return static_cast<int>(positions_.size()); }

 private:
  // Makes room for every character in CapacityStep steps.
  void Grow();

  std::string chars_;
  // Its size is the capacity. The vector's own reserve grows geometrically,
  // so a long preformatted line does not cost a copy per 50 characters.
  std::vector<int32_t> positions_;
};
