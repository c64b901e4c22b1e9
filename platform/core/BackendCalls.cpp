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

std::optional<MsgResult> MessageBoxDuringPaint(TMsgBoxKind kind, const std::function<void()>& showLater) {
  if (!InsidePaint()) return std::nullopt;
  if (kind == TMsgBoxKind::Question) return MsgResult::No;
  showLater();
  return MsgResult::Ok;
}

}  // namespace plat
