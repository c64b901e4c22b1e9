#include "platform/core/Canvas.h"

#include <algorithm>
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

// The probe doubles until it no longer fits and the gap is then halved: the
// answer of a bisection over all n, at a cost that follows the answer's
// length, not n.
int Canvas::FittingChars(const char* chars, int n, int width, int* fitted) {
  int fits = 0;
  if (n > 0) {
    int fails = n + 1;
    for (int probe = std::min(16, n);; probe = std::min(probe * 2, n)) {
      if (TextRunWidth(chars, probe) <= width) {
        fits = probe;
        if (probe == n) break;
      } else {
        fails = probe;
        break;
      }
    }
    while (fails - fits > 1) {
      const int mid = fits + (fails - fits) / 2;
      if (TextRunWidth(chars, mid) <= width) fits = mid;
      else fails = mid;
    }
  }
  if (fitted) *fitted = fits > 0 ? TextRunWidth(chars, fits) : 0;
  return fits;
}
bool HasGraphics() { return g_graphics != nullptr; }

}  // namespace plat
