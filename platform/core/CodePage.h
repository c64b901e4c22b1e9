#pragma once
// 8-bit text and the Windows code pages.
//
// Pages are read as 8-bit text; which characters the bytes stand for depends
// on the character set of the font they are drawn in (Windows' font
// character sets), through the matching Windows code page. Everything that
// leaves the program as Unicode (clipboard, UTF-8 dumps, glyph lookup) goes
// through these tables.

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// Font character sets (the values GDI uses).
struct Charset {
  enum : uint8_t {
    Ansi = 0,
    Default = 1,
    Symbol = 2,
    Greek = 161,
    Turkish = 162,
    Baltic = 186,
    Russian = 204,
    EastEurope = 238,
  };
};

// The system's ANSI code page on this platform.
constexpr int kAnsiCodePage = 1252;

// Code page of a font character set: 1250, 1251, 1253, 1254 or 1257 for the
// sets that have one, 1252 for every other set.
int CodePageOfCharset(uint8_t charset);

// The Unicode character of a byte in a code page (unknown pages act as 1252).
char32_t ByteToUnicode(int codePage, uint8_t byte);

// The byte of a Unicode character in a code page, or -1 when the page has no
// such character.
int UnicodeToByte(int codePage, char32_t ch);

// Whole-string conversions. Characters a code page lacks become '?'.
// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t ch);
std::string ToUtf8(std::string_view bytes, int codePage = kAnsiCodePage);
std::string FromUtf8(std::string_view utf8, int codePage = kAnsiCodePage);
std::u16string ToUtf16(std::string_view bytes, int codePage = kAnsiCodePage);
std::string FromUtf16(std::u16string_view text, int codePage = kAnsiCodePage);

}  // namespace plat
