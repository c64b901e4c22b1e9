#pragma once
// Installs the raster surface for tests that measure or paint.
namespace testing_support {
void InstallGraphics();
}
