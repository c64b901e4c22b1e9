#include "platform/raster/RasterGraphics.h"

#include <cstdio>
#include <cstdlib>

namespace plat::raster {
GraphicsSystem& InstallRasterGraphics() {
  std::fputs("raster graphics not built yet\n", stderr);
  std::abort();
}
}  // namespace plat::raster
