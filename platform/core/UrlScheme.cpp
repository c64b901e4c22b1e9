/*
 * Decides by the characters before the first colon whether text starts with a URL scheme.
 */
#include "platform/core/Ascii.h"
#include "platform/core/SystemOpen.h"

namespace plat {

bool HasUrlScheme(const std::string& text) {
  size_t colon = text.find(':');
  // In C:\dir the colon is at 1, so drive paths fail.
  if (colon == std::string::npos || colon < 2 || !IsAsciiLetter(text[0])) return false;
  for (size_t i = 1; i < colon; ++i) {
    char c = text[i];
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

}  // namespace plat
