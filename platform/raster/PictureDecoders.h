#pragma once
// PNG (libpng) and JPEG (libjpeg-turbo) decoders for the engine's picture
// loaders, behind plat::PictureDecoder.

namespace plat::raster {

// Registers both decoders (idempotent). InstallRasterGraphics calls it, so
// every program and test that draws with the raster backend can load them.
void InstallPictureDecoders();

}  // namespace plat::raster
