#pragma once
// The raster backend's graphics system: surfaces on 32-bit pixel buffers with
// text through FreeType and fonts found by fontconfig.

#include <string>

#include "platform/core/Canvas.h"
#include "platform/core/Font.h"

namespace plat::raster {

// Installs the raster graphics system as plat::Graphics() (once; later calls
// return the same one).
GraphicsSystem& InstallRasterGraphics();

// The font file the raster system draws a font from (empty when the machine
// has no usable font at all). Installs the system when needed.
std::string ResolvedFontFile(const TFont& font);

}  // namespace plat::raster
