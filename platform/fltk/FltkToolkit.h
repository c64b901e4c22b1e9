#pragma once
// The FLTK backend: real top-level windows that show what the raster surface
// paints, the X clipboard, message boxes, timers and the message loop.
// Nothing here is visible to the engine; programs call Install once.

#include <functional>
#include <string>

#include "platform/core/WindowSystem.h"

namespace plat::fltk {

// Installs the FLTK window system (and the raster graphics) for this
// process. Returns false, with a reason, when no display can be opened.
bool InstallFltkSystem(std::string* whyNot = nullptr);

// Runs once, from the message loop, right after the first completed paint
// of any window, when its pixels have reached the X server. Then, if the
// environment variable TOLVANE_EXIT_AFTER_PAINT is "1", the process ends
// with status 0: start-up benchmarks time the way from exec to the first
// picture with it.
void SetFirstPaintHook(std::function<void()> hook);

}  // namespace plat::fltk
