#pragma once
// What every toolkit backend does around the calls the system makes into
// it, whatever the system.

#include <functional>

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

}  // namespace plat
