#pragma once
// ASCII letter tests and case folding for names that compare without regard
// to case: file names, verbs, colour names, URL schemes, and the tag,
// attribute and keyword names of mark-up. Bytes above 127 are
// never folded, whatever the C library's locale, since what they stand for
// depends on the code page (CodePage.h).

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
// The value of a decimal or hexadecimal digit (either case), or -1.
constexpr int DigitValue(char c) { return IsAsciiDigit(c) ? c - '0' : -1; }
constexpr int HexDigitValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
constexpr char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string ToLowerAscii(std::string s) {
  for (char& c : s) c = LowerAscii(c);
  return s;
}
inline std::string ToUpperAscii(std::string s) {
  for (char& c : s) c = UpperAscii(c);
  return s;
}

constexpr bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace plat
