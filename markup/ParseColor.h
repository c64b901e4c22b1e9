#pragma once
// Colour attribute values (BGCOLOR, TEXT, COLOR …): one of the sixteen HTML
// colour names in any letter case, or a hexadecimal RRGGBB with or without
// "#". Short values are padded on the right, so "#F00" is F00000 and not
// red: that is how pages written for this viewer have always looked.

#include <optional>
#include <string_view>

#include "platform/core/Color.h"

// The colour as 0x00BBGGRR (no palette-relative flag: consumers that draw
// with it add plat::PaletteRelative), or nothing when the text is no colour.
std::optional<plat::TColor> ParseColor(std::string_view text);
