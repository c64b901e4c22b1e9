#include "platform/core/Color.h"

#include <array>

#include "platform/core/Ascii.h"

namespace plat {
namespace {

// The classic desktop scheme. Index 25 is unused by the system and reads
// as black, as GetSysColor answers for it.
constexpr std::array<TColor, 31> kSystemPalette = {
    Rgb(0xC0, 0xC0, 0xC0),  // 0 scroll bar
    Rgb(0x3A, 0x6E, 0xA5),  // 1 desktop background
    Rgb(0x0A, 0x24, 0x6A),  // 2 active caption
    Rgb(0x80, 0x80, 0x80),  // 3 inactive caption
    Rgb(0xD4, 0xD0, 0xC8),  // 4 menu
    Rgb(0xFF, 0xFF, 0xFF),  // 5 window
    Rgb(0x00, 0x00, 0x00),  // 6 window frame
    Rgb(0x00, 0x00, 0x00),  // 7 menu text
    Rgb(0x00, 0x00, 0x00),  // 8 window text
    Rgb(0xFF, 0xFF, 0xFF),  // 9 caption text
    Rgb(0xD4, 0xD0, 0xC8),  // 10 active border
    Rgb(0xD4, 0xD0, 0xC8),  // 11 inactive border
    Rgb(0x80, 0x80, 0x80),  // 12 application work space
    Rgb(0x0A, 0x24, 0x6A),  // 13 highlight
    Rgb(0xFF, 0xFF, 0xFF),  // 14 highlight text
    Rgb(0xD4, 0xD0, 0xC8),  // 15 button face
    Rgb(0x80, 0x80, 0x80),  // 16 button shadow
    Rgb(0x80, 0x80, 0x80),  // 17 grey text
    Rgb(0x00, 0x00, 0x00),  // 18 button text
    Rgb(0xD4, 0xD0, 0xC8),  // 19 inactive caption text
    Rgb(0xFF, 0xFF, 0xFF),  // 20 button highlight
    Rgb(0x40, 0x40, 0x40),  // 21 3-D dark shadow
    Rgb(0xD4, 0xD0, 0xC8),  // 22 3-D light
    Rgb(0x00, 0x00, 0x00),  // 23 tooltip text
    Rgb(0xFF, 0xFF, 0xE1),  // 24 tooltip background
    Rgb(0x00, 0x00, 0x00),  // 25 (unused)
    Rgb(0x00, 0x00, 0x80),  // 26 hot-tracking (hot light)
    Rgb(0xA6, 0xCA, 0xF0),  // 27 gradient of the active caption
    Rgb(0xC0, 0xC0, 0xC0),  // 28 gradient of the inactive caption
    Rgb(0x31, 0x6A, 0xC5),  // 29 menu highlight
    Rgb(0xD4, 0xD0, 0xC8),  // 30 menu bar
};

struct NamedColor {
  std::string_view name;
  TColor value;
};

constexpr NamedColor kNames[] = {
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen},
    {"clOlive", clOlive}, {"clNavy", clNavy}, {"clPurple", clPurple},
    {"clTeal", clTeal}, {"clGray", clGray}, {"clSilver", clSilver},
    {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
    {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua},
    {"clWhite", clWhite}, {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue},
    {"clCream", clCream}, {"clMedGray", clMedGray}, {"clScrollBar", clScrollBar},
    {"clBackground", clBackground}, {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption}, {"clMenu", clMenu},
    {"clWindow", clWindow}, {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText}, {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText}, {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder}, {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText}, {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight}, {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight}, {"clInfoText", clInfoText}, {"clInfoBk", clInfoBk},
    {"clHotLight", clHotLight}, {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clMenuHighlight", clMenuHighlight}, {"clMenuBar", clMenuBar},
    {"clNone", clNone}, {"clDefault", clDefault},
};

}  // namespace

TColor GetSysColor(int index) {
  if (index < 0 || index >= static_cast<int>(kSystemPalette.size())) return 0;
  return kSystemPalette[index];
}

TColor ColorToRGB(TColor color) {
  if (color == clNone || color == clDefault) return clWhite;
  if ((color & 0xFF000000) == SystemColorFlag) return GetSysColor(color & 0xFF);
  return color & 0x00FFFFFF;
}

uint32_t ColorToPixel(TColor color) {
  TColor c = ColorToRGB(color);
  return 0xFF000000u | (uint32_t{RedOf(c)} << 16) | (uint32_t{GreenOf(c)} << 8) |
         BlueOf(c);
}

TColor PixelToColor(uint32_t pixel) {
  return Rgb((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

std::optional<TColor> ColorFromName(std::string_view name) {
  for (const auto& n : kNames)
    if (EqualsIgnoreAsciiCase(n.name, name)) return n.value;
  return std::nullopt;
}

}  // namespace plat
