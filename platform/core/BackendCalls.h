#pragma once
// What every toolkit backend does around the calls the system makes into
// it, whatever the system.

#include <functional>
#include <optional>

#include "platform/core/WindowSystem.h"

namespace plat {

// Runs a call from a system callback (a window procedure, an FLTK
// callback): exceptions go to the application's default error report and
// never unwind through the system's code.
void RunGuarded(const std::function<void()>& call);

// Windows count the paints in progress; no modal loop may start inside one
// (neither system's paint nests), so a message box asked for inside one
// waits for it to end.
void PaintingNow(int change);
bool InsidePaint();

// A message box asked for during a paint (an error report from painting
// code) is shown right after it, through showLater (a posted call); a
// question cannot wait and is answered No. Empty outside a paint: the
// backend shows the box itself.
std::optional<MsgResult> MessageBoxDuringPaint(TMsgBoxKind kind, const std::function<void()>& showLater);

}  // namespace plat
