/*
 * Converts text between single-byte Windows code pages and Unicode, as UTF-8 or UTF-16. Values
 * below 0x80 pass unchanged; the upper 128 bytes go through one table per code page, indexed when
 * decoding and searched when encoding. The string functions work one character at a time, and a
 * code page without a case of its own is treated as 1252.
 */
#include "platform/core/CodePage.h"

#include "platform/core/CodePageTables.h"

namespace plat {
namespace {

const char16_t* HighHalf(int codePage) {
  switch (codePage) {
    case 1250: return detail::kHigh1250;
    case 1251: return detail::kHigh1251;
    case 1253: return detail::kHigh1253;
    case 1254: return detail::kHigh1254;
    case 1257: return detail::kHigh1257;
    default: return detail::kHigh1252;
  }
}


// Decodes one UTF-8 sequence at s[i]; malformed input yields U+FFFD and
// advances by one byte, so every input terminates.
char32_t NextUtf8(std::string_view s, size_t& i) {
  auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  // The top bits of the first byte tell how many bytes follow: 110 means one, 1110 two and 11110
  // three. Anything else, such as a stray continuation byte, gives -1.
  int extra = (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
  // This also catches a sequence cut off by the end of the text, so the loop below never reads
  // past it.
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the payload bits of the first byte. For E2 82 AC, extra is 2 and the mask 0x0F, leaving
  // 2; the loop then makes 0x82 and finally 0x20AC.
  char32_t c = b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      // Skips only the first byte, so the one that broke the sequence is read again as a possible
      // start: C3 41 gives U+FFFD and then 'A'.
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return c;
}

}  // namespace

// Each further byte carries six bits, highest first: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

int CodePageOfCharset(uint8_t charset) {
  switch (charset) {
    case Charset::EastEurope: return 1250;
    case Charset::Russian: return 1251;
    case Charset::Greek: return 1253;
    case Charset::Turkish: return 1254;
    case Charset::Baltic: return 1257;
    default: return 1252;
  }
}

char32_t ByteToUnicode(int codePage, uint8_t byte) {
  if (byte < 0x80) return byte;
  return HighHalf(codePage)[byte - 0x80];
}

// Returns -1 when the code page has no such character; FromUtf8 and FromUtf16 then write '?'.
int UnicodeToByte(int codePage, char32_t ch) {
  if (ch < 0x80) return static_cast<int>(ch);
  const char16_t* high = HighHalf(codePage);
  for (int i = 0; i < 128; ++i)
    if (high[i] == ch) return 0x80 + i;
  return -1;
}

std::string ToUtf8(std::string_view bytes, int codePage) {
  std::string out;
  out.reserve(bytes.size());
  for (char b : bytes) AppendUtf8(out, ByteToUnicode(codePage, static_cast<uint8_t>(b)));
  return out;
}

std::string FromUtf8(std::string_view utf8, int codePage) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    int b = UnicodeToByte(codePage, NextUtf8(utf8, i));
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

std::u16string ToUtf16(std::string_view bytes, int codePage) {
  std::u16string out;
  out.reserve(bytes.size());
  for (char b : bytes)
    out += static_cast<char16_t>(ByteToUnicode(codePage, static_cast<uint8_t>(b)));
  return out;
}

std::string FromUtf16(std::u16string_view text, int codePage) {
  std::string out;
  out.reserve(text.size());
  // Looks up each 16-bit unit by itself, so the two halves of a surrogate pair are not joined.
  for (char16_t c : text) {
    int b = UnicodeToByte(codePage, c);
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

}  // namespace plat
