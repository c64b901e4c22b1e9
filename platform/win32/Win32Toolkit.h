#pragma once
// The Windows backend: real Win32 windows that show what the raster surface
// paints, the Windows clipboard, message boxes, timers and the message
// loop. Nothing here is visible to the engine; programs call Install once.

#include <string>

namespace plat::win32 {

// Installs the Win32 window system (and the raster graphics) for this
// process. Returns false, with a reason, when the window class cannot be
// registered.
//
// When the environment variable TOLVANE_EXIT_AFTER_PAINT is "1", the
// process ends with status 0 right after the first completed paint of any
// window: start-up benchmarks time the way from start to the first picture
// with it.
bool InstallWin32System(std::string* whyNot = nullptr);

}  // namespace plat::win32
