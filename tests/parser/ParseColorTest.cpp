// Colour attribute values.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "parser/ParseColor.h"

namespace {

using plat::RGB;

struct TColorCase {
  std::string Text;
  // Empty means that the text is no colour, which is not the same as black: "#" has no digits at
  // all and still gives RGB(0, 0, 0).
  std::optional<plat::TColor> Expected;
};

// The quotes make leading and trailing spaces visible in a failure message, which tells " red"
// from "red".
void PrintTo(const TColorCase& c, std::ostream* os) { *os << '"' << c.Text << '"'; }

class ParseColorCases : public testing::TestWithParam<TColorCase> {};

TEST_P(ParseColorCases, Reads) { EXPECT_EQ(ParseColor(GetParam().Text), GetParam().Expected); }

// Names match in any letter case. A text that is no name is still tried as hexadecimal, so the
// rejected rows here must fail both ways: "grey" contains letters that are no hex digits.
INSTANTIATE_TEST_SUITE_P(
    Names, ParseColorCases,
    testing::Values(TColorCase{"white", RGB(0xFF, 0xFF, 0xFF)}, TColorCase{"White", RGB(0xFF, 0xFF, 0xFF)},
                    TColorCase{"WHITE", RGB(0xFF, 0xFF, 0xFF)}, TColorCase{"black", RGB(0, 0, 0)},
                    TColorCase{"maroon", RGB(0x80, 0, 0)}, TColorCase{"green", RGB(0, 0x80, 0)},
                    TColorCase{"olive", RGB(0x80, 0x80, 0)}, TColorCase{"navy", RGB(0, 0, 0x80)},
                    TColorCase{"purple", RGB(0x80, 0, 0x80)}, TColorCase{"teal", RGB(0, 0x80, 0x80)},
                    TColorCase{"gray", RGB(0x80, 0x80, 0x80)},
                    TColorCase{"silver", RGB(0xC0, 0xC0, 0xC0)}, TColorCase{"red", RGB(0xFF, 0, 0)},
                    TColorCase{"lime", RGB(0, 0xFF, 0)}, TColorCase{"yellow", RGB(0xFF, 0xFF, 0)},
                    TColorCase{"blue", RGB(0, 0, 0xFF)}, TColorCase{"Fuchsia", RGB(0xFF, 0, 0xFF)},
                    TColorCase{"aqua", RGB(0, 0xFF, 0xFF)},
                    // Names match only whole, spaces included.
                    TColorCase{" red", std::nullopt}, TColorCase{"red ", std::nullopt},
                    TColorCase{"grey", std::nullopt}, TColorCase{"", std::nullopt}));

// The first "#" is taken out, then fewer than six digits are filled up with zeros on the right:
// "#F00" becomes F00000, which is red F0 and not FF. "bad" is all hex digits and reads as BAD000.
// Eight digits lose their top byte, so 12345678 gives 345678, while nine no longer fit into 32
// bits and are rejected.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, ParseColorCases,
    testing::Values(TColorCase{"#ffffff", RGB(0xFF, 0xFF, 0xFF)}, TColorCase{"ffffff", RGB(0xFF, 0xFF, 0xFF)},
                    TColorCase{"#FF0000", RGB(0xFF, 0, 0)}, TColorCase{"#123456", RGB(0x12, 0x34, 0x56)},
                    // Short values are padded on the right.
                    TColorCase{"#F00", RGB(0xF0, 0, 0)}, TColorCase{"#FFF", RGB(0xFF, 0xF0, 0)},
                    TColorCase{"bad", RGB(0xBA, 0xD0, 0)}, TColorCase{"#", RGB(0, 0, 0)},
                    // The "#" may stand anywhere; only the first goes.
                    TColorCase{"12#3456", RGB(0x12, 0x34, 0x56)}, TColorCase{"##123456", std::nullopt},
                    // Up to 32 bits are read; the top byte is dropped.
                    TColorCase{"12345678", RGB(0x34, 0x56, 0x78)},
                    TColorCase{"FFFFFFFF", RGB(0xFF, 0xFF, 0xFF)},
                    TColorCase{"123456789", std::nullopt}, TColorCase{"#GGGGGG", std::nullopt},
                    TColorCase{"0x1234", std::nullopt}, TColorCase{"#12 456", std::nullopt},
                    TColorCase{"-12345", std::nullopt}));

}  // namespace
