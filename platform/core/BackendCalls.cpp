#include "platform/core/BackendCalls.h"

#include "platform/core/Application.h"

namespace plat {
namespace {
int g_paintDepth = 0;
}

void RunGuarded(const std::function<void()>& call) {
  try {
    call();
  } catch (...) {
    try {
      Application().HandleException();
    } catch (...) {
      // The error report itself failed; nothing is left to tell the user.
    }
  }
}

void PaintingNow(int change) { g_paintDepth += change; }
bool InsidePaint() { return g_paintDepth > 0; }

}  // namespace plat
