/*
 * Turns the text of a colour attribute into a colour in two attempts: a caseless search of a fixed
 * table of names, then a reading as hexadecimal digits. The names go first, so only a text that
 * matches none of them is read as digits. Nothing is kept between calls.
 */
#include "markup/ParseColor.h"

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Ascii.h"

namespace {

struct TNamedColor {
  std::string_view Name;
  plat::TColor Color;
};

constexpr std::array<TNamedColor, 16> kNamedColors{{
    {"BLACK", plat::Rgb(0x00, 0x00, 0x00)},  {"MAROON", plat::Rgb(0x80, 0x00, 0x00)},
    {"GREEN", plat::Rgb(0x00, 0x80, 0x00)},  {"OLIVE", plat::Rgb(0x80, 0x80, 0x00)},
    {"NAVY", plat::Rgb(0x00, 0x00, 0x80)},   {"PURPLE", plat::Rgb(0x80, 0x00, 0x80)},
    {"TEAL", plat::Rgb(0x00, 0x80, 0x80)},   {"GRAY", plat::Rgb(0x80, 0x80, 0x80)},
    {"SILVER", plat::Rgb(0xC0, 0xC0, 0xC0)}, {"RED", plat::Rgb(0xFF, 0x00, 0x00)},
    {"LIME", plat::Rgb(0x00, 0xFF, 0x00)},   {"YELLOW", plat::Rgb(0xFF, 0xFF, 0x00)},
    {"BLUE", plat::Rgb(0x00, 0x00, 0xFF)},   {"FUCHSIA", plat::Rgb(0xFF, 0x00, 0xFF)},
    {"AQUA", plat::Rgb(0x00, 0xFF, 0xFF)},   {"WHITE", plat::Rgb(0xFF, 0xFF, 0xFF)},
}};

}  // namespace

std::optional<plat::TColor> ParseColor(std::string_view text) {
  if (text.empty()) return std::nullopt;

  for (const TNamedColor& named : kNamedColors)
    if (plat::EqualsIgnoreAsciiCase(text, named.Name)) return named.Color;

  std::string hex(text);
  if (size_t hash = hex.find('#'); hash != std::string::npos) hex.erase(hash, 1);
  // "#12" loses its "#" and becomes "120000", so red is 0x12. A lone "#" becomes "000000", which
  // is black.
  if (hex.size() < 6) hex.append(6 - hex.size(), '0');
  // Any number of digits is fine as long as the value fits in 32 bits.
  uint64_t value = 0;
  for (char c : hex) {
    int digit = plat::HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<uint64_t>(digit);
    // Tested after each digit, so the 64-bit value cannot overflow however long the text is, and
    // leading zeros do no harm.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  // Written as RRGGBB; the colour keeps red in its lowest byte.
  return plat::Rgb(static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                   static_cast<int>(value & 0xFF));
}
