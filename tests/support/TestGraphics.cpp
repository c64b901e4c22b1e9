/*
 * Forwards to the platform's raster installer, keeping its header out of tests.
 */
#include "tests/support/TestGraphics.h"

#include "platform/raster/RasterGraphics.h"

namespace testing_support {
void InstallGraphics() { plat::raster::InstallRasterGraphics(); }
}  // namespace testing_support
