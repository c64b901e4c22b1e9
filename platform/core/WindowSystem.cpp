/*
 * Keeps the process-wide backend pointer, which must be set before Windows() is called.
 */
#include "platform/core/WindowSystem.h"

#include <cstdio>
#include <cstdlib>

namespace plat {
namespace {
WindowSystem* g_windows = nullptr;
}

WindowSystem& Windows() {
  if (!g_windows) {
    std::fputs("tolvane: no window system installed\n", stderr);
    std::abort();
  }
  return *g_windows;
}
// Stores the pointer without taking ownership; after null, Windows() aborts.
void SetWindowSystem(WindowSystem* system) { g_windows = system; }
bool HasWindowSystem() { return g_windows != nullptr; }

}  // namespace plat
