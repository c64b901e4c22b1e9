#pragma once
// Colour values as the engine and the settings file know them.
//
// A TColor is a 32-bit number: the lowest byte is red, then green, then
// blue. A high byte of 0xFF names a system colour by its index (clWindow is
// 0xFF000005); clNone and clDefault are special values. Colours given to
// fonts, brushes and pens may carry the palette-relative flag (bit 25),
// which only matters on 8-bit screens; ColorToRGB ignores it.
//
// System colours resolve through one fixed classic palette on POSIX, so a
// page looks the same on every desktop and in headless renders.

#include <cstdint>
#include <optional>
#include <string_view>

namespace plat {

using TColor = uint32_t;

constexpr TColor PaletteRelative = 0x02000000;
constexpr TColor SystemColorFlag = 0xFF000000;

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000,
                 clOlive = 0x008080, clNavy = 0x800000, clPurple = 0x800080,
                 clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0,
                 clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                 clWhite = 0xFFFFFF, clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6,
                 clCream = 0xF0FBFF, clMedGray = 0xA4A0A0;

constexpr TColor clScrollBar = 0xFF000000, clBackground = 0xFF000001,
                 clActiveCaption = 0xFF000002, clInactiveCaption = 0xFF000003,
                 clMenu = 0xFF000004, clWindow = 0xFF000005, clWindowFrame = 0xFF000006,
                 clMenuText = 0xFF000007, clWindowText = 0xFF000008,
                 clCaptionText = 0xFF000009, clActiveBorder = 0xFF00000A,
                 clInactiveBorder = 0xFF00000B, clAppWorkSpace = 0xFF00000C,
                 clHighlight = 0xFF00000D, clHighlightText = 0xFF00000E,
                 clBtnFace = 0xFF00000F, clBtnShadow = 0xFF000010, clGrayText = 0xFF000011,
                 clBtnText = 0xFF000012, clInactiveCaptionText = 0xFF000013,
                 clBtnHighlight = 0xFF000014, cl3DDkShadow = 0xFF000015,
                 cl3DLight = 0xFF000016, clInfoText = 0xFF000017, clInfoBk = 0xFF000018,
                 clHotLight = 0xFF00001A, clGradientActiveCaption = 0xFF00001B,
                 clGradientInactiveCaption = 0xFF00001C, clMenuHighlight = 0xFF00001D,
                 clMenuBar = 0xFF00001E;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The colour a system colour index stands for (GetSysColor), as 0x00BBGGRR.
TColor GetSysColor(int index);

// The plain 0x00BBGGRR colour of any TColor: system colours are resolved,
// the palette-relative flag is dropped. clNone and clDefault give white.
TColor ColorToRGB(TColor color);

// 0xAARRGGBB pixel (alpha 0xFF) of a colour, as the raster surface stores it.
uint32_t ColorToPixel(TColor color);
// The colour of a pixel (its alpha is ignored).
TColor PixelToColor(uint32_t pixel);

constexpr uint8_t RedOf(TColor c) { return c & 0xFF; }
constexpr uint8_t GreenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr uint8_t BlueOf(TColor c) { return (c >> 16) & 0xFF; }
constexpr TColor Rgb(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// The colour names of the settings file ("clWindow", "clred" …), compared
// without regard to case. Empty when the text is no colour name.
std::optional<TColor> ColorFromName(std::string_view name);

}  // namespace plat
