#include "platform/core/Canvas.h"

#include <cstdio>
#include <cstdlib>

namespace plat {
namespace {
GraphicsSystem* g_graphics = nullptr;
}

GraphicsSystem& Graphics() {
  if (!g_graphics) {
    std::fputs("tolvane: no graphics system installed\n", stderr);
    std::abort();
  }
  return *g_graphics;
}

void SetGraphics(GraphicsSystem* system) { g_graphics = system; }
bool HasGraphics() { return g_graphics != nullptr; }

}  // namespace plat
