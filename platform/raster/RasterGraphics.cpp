#include "platform/raster/RasterGraphics.h"

#include <memory>

#include "platform/raster/FontEngine.h"
#include "platform/raster/PictureDecoders.h"
#include "platform/raster/RasterCanvas.h"

namespace plat::raster {
namespace {

class RasterGraphics : public GraphicsSystem {
 public:
  RasterGraphics() : screen_(1, 1), screenCanvas_(screen_, fonts_) {}
  ~RasterGraphics() override {
    // Whatever still asks during exit gets the clear "none installed" stop
    // rather than a destroyed system.
    if (HasGraphics() && &Graphics() == this) SetGraphics(nullptr);
  }

  std::unique_ptr<Canvas> CreateCanvas(Bitmap& target) override {
    return std::make_unique<RasterCanvas>(target, fonts_);
  }
  // Measuring only: what is drawn here lands in one throw-away pixel.
  Canvas& ScreenCanvas() override { return screenCanvas_; }
  int ScreenColorDepth() const override { return 32; }

  FontEngine& Fonts() { return fonts_; }

 private:
  FontEngine fonts_;
  Bitmap screen_;
  RasterCanvas screenCanvas_;
};

RasterGraphics& Instance() {
  // Fonts handed out keep FreeType alive themselves, so surfaces released
  // after this during exit are still safe to destroy.
  static RasterGraphics instance;
  return instance;
}

}  // namespace

GraphicsSystem& InstallRasterGraphics() {
  RasterGraphics& graphics = Instance();
  SetGraphics(&graphics);
  InstallPictureDecoders();
  return graphics;
}

std::string ResolvedFontFile(const TFont& font) { return Instance().Fonts().ResolvedFile(font); }

}  // namespace plat::raster
