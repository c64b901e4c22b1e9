#pragma once
// The raster backend's graphics system: surfaces on 32-bit pixel buffers with
// text through FreeType and fonts found by fontconfig.

#include "platform/core/Canvas.h"

namespace plat::raster {

// Installs the raster graphics system as plat::Graphics() (once; later calls
// return the same one).
GraphicsSystem& InstallRasterGraphics();

}  // namespace plat::raster
