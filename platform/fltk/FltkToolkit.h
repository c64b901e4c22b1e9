#pragma once
// The FLTK backend: real top-level windows that show what the raster surface
// paints, the X clipboard, message boxes, timers and the message loop.
// Nothing here is visible to the engine; programs call Install once.

#include <string>

namespace plat::fltk {

// Installs the FLTK window system (and the raster graphics) for this
// process. Returns false, with a reason, when no display can be opened.
//
// When the environment variable TOLVANE_EXIT_AFTER_PAINT is "1", the
// process ends with status 0 right after the first completed paint of any
// window, once its pixels have reached the X server: start-up benchmarks
// time the way from exec to the first picture with it.
bool InstallFltkSystem(std::string* whyNot = nullptr);

}  // namespace plat::fltk
