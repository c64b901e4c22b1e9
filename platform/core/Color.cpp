#include "platform/core/Color.h"

#include <array>

#include "platform/core/Ascii.h"

namespace plat {
namespace {

// The classic desktop scheme. Index 25 is unused by the system and reads
// as black, as GetSysColor answers for it.
constexpr std::array<TColor, 31> kSystemPalette = {
    RGB(0xC0, 0xC0, 0xC0),  // 0 scroll bar
    RGB(0x3A, 0x6E, 0xA5),  // 1 desktop background
    RGB(0x0A, 0x24, 0x6A),  // 2 active caption
    RGB(0x80, 0x80, 0x80),  // 3 inactive caption
    RGB(0xD4, 0xD0, 0xC8),  // 4 menu
    RGB(0xFF, 0xFF, 0xFF),  // 5 window
    RGB(0x00, 0x00, 0x00),  // 6 window frame
    RGB(0x00, 0x00, 0x00),  // 7 menu text
    RGB(0x00, 0x00, 0x00),  // 8 window text
    RGB(0xFF, 0xFF, 0xFF),  // 9 caption text
    RGB(0xD4, 0xD0, 0xC8),  // 10 active border
    RGB(0xD4, 0xD0, 0xC8),  // 11 inactive border
    RGB(0x80, 0x80, 0x80),  // 12 application work space
    RGB(0x0A, 0x24, 0x6A),  // 13 highlight
    RGB(0xFF, 0xFF, 0xFF),  // 14 highlight text
    RGB(0xD4, 0xD0, 0xC8),  // 15 button face
    RGB(0x80, 0x80, 0x80),  // 16 button shadow
    RGB(0x80, 0x80, 0x80),  // 17 grey text
    RGB(0x00, 0x00, 0x00),  // 18 button text
    RGB(0xD4, 0xD0, 0xC8),  // 19 inactive caption text
    RGB(0xFF, 0xFF, 0xFF),  // 20 button highlight
    RGB(0x40, 0x40, 0x40),  // 21 3-D dark shadow
    RGB(0xD4, 0xD0, 0xC8),  // 22 3-D light
    RGB(0x00, 0x00, 0x00),  // 23 tooltip text
    RGB(0xFF, 0xFF, 0xE1),  // 24 tooltip background
    RGB(0x00, 0x00, 0x00),  // 25 (unused)
    RGB(0x00, 0x00, 0x80),  // 26 hot-tracking (hot light)
    RGB(0xA6, 0xCA, 0xF0),  // 27 gradient of the active caption
    RGB(0xC0, 0xC0, 0xC0),  // 28 gradient of the inactive caption
    RGB(0x31, 0x6A, 0xC5),  // 29 menu highlight
    RGB(0xD4, 0xD0, 0xC8),  // 30 menu bar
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
  return 0xFF000000u | (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) |
         GetBValue(c);
}

TColor PixelToColor(uint32_t pixel) {
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

std::optional<TColor> ColorFromName(std::string_view name) {
  for (const auto& n : kNames)
    if (EqualsIgnoreAsciiCase(n.name, name)) return n.value;
  return std::nullopt;
}

}  // namespace plat
