// Colour attribute values.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "markup/ParseColor.h"

namespace {

using plat::Rgb;

struct TColorCase {
  std::string Text;
  // No value means the text is not a colour, which differs from black: "#" reads as Rgb(0, 0, 0).
  std::optional<plat::TColor> Expected;
};

// GoogleTest finds this through the namespace of the type, so it must stay beside TColorCase.
// Without it a failing case would be shown as raw bytes instead of its text.
void PrintTo(const TColorCase& c, std::ostream* os) { *os << '"' << c.Text << '"'; }

class ParseColorCases : public testing::TestWithParam<TColorCase> {};

// Compares optionals, so a rejected text matches only an expected nullopt and never a colour.
TEST_P(ParseColorCases, Reads) { EXPECT_EQ(ParseColor(GetParam().Text), GetParam().Expected); }

// Case does not matter. Note that "green" is half intensity, 0x80, and "lime" the full 0xFF.
// "grey" is no known name and fails as hexadecimal too, as "g" is not a digit.
INSTANTIATE_TEST_SUITE_P(
    Names, ParseColorCases,
    testing::Values(TColorCase{"white", Rgb(0xFF, 0xFF, 0xFF)}, TColorCase{"White", Rgb(0xFF, 0xFF, 0xFF)},
                    TColorCase{"WHITE", Rgb(0xFF, 0xFF, 0xFF)}, TColorCase{"black", Rgb(0, 0, 0)},
                    TColorCase{"maroon", Rgb(0x80, 0, 0)}, TColorCase{"green", Rgb(0, 0x80, 0)},
                    TColorCase{"olive", Rgb(0x80, 0x80, 0)}, TColorCase{"navy", Rgb(0, 0, 0x80)},
                    TColorCase{"purple", Rgb(0x80, 0, 0x80)}, TColorCase{"teal", Rgb(0, 0x80, 0x80)},
                    TColorCase{"gray", Rgb(0x80, 0x80, 0x80)},
                    TColorCase{"silver", Rgb(0xC0, 0xC0, 0xC0)}, TColorCase{"red", Rgb(0xFF, 0, 0)},
                    TColorCase{"lime", Rgb(0, 0xFF, 0)}, TColorCase{"yellow", Rgb(0xFF, 0xFF, 0)},
                    TColorCase{"blue", Rgb(0, 0, 0xFF)}, TColorCase{"Fuchsia", Rgb(0xFF, 0, 0xFF)},
                    TColorCase{"aqua", Rgb(0, 0xFF, 0xFF)},
                    // Names match only whole, spaces included.
                    TColorCase{" red", std::nullopt}, TColorCase{"red ", std::nullopt},
                    TColorCase{"grey", std::nullopt}, TColorCase{"", std::nullopt}));

// The first "#" is removed, then the rest is padded with zeros to six digits: "#F00" becomes
// F00000 and "bad" becomes BAD000. "12345678" loses its top byte 12 and leaves 345678; nine digits
// no longer fit in 32 bits. The last rows keep out what strtoul would accept, such as a "0x"
// prefix or a sign, so replacing the parser with it would break them.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, ParseColorCases,
    testing::Values(TColorCase{"#ffffff", Rgb(0xFF, 0xFF, 0xFF)}, TColorCase{"ffffff", Rgb(0xFF, 0xFF, 0xFF)},
                    TColorCase{"#FF0000", Rgb(0xFF, 0, 0)}, TColorCase{"#123456", Rgb(0x12, 0x34, 0x56)},
                    // Short values are padded on the right.
                    TColorCase{"#F00", Rgb(0xF0, 0, 0)}, TColorCase{"#FFF", Rgb(0xFF, 0xF0, 0)},
                    TColorCase{"bad", Rgb(0xBA, 0xD0, 0)}, TColorCase{"#", Rgb(0, 0, 0)},
                    // The "#" may stand anywhere; only the first goes.
                    TColorCase{"12#3456", Rgb(0x12, 0x34, 0x56)}, TColorCase{"##123456", std::nullopt},
                    // Up to 32 bits are read; the top byte is dropped.
                    TColorCase{"12345678", Rgb(0x34, 0x56, 0x78)},
                    TColorCase{"FFFFFFFF", Rgb(0xFF, 0xFF, 0xFF)},
                    TColorCase{"123456789", std::nullopt}, TColorCase{"#GGGGGG", std::nullopt},
                    TColorCase{"0x1234", std::nullopt}, TColorCase{"#12 456", std::nullopt},
                    TColorCase{"-12345", std::nullopt}));

}  // namespace
