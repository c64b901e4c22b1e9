#pragma once
// The Xlib calls the GUI harness makes, looked up at run time: the test
// program needs no X library at link time, and a machine without one gets
// a clear message instead of a program that will not start.
//
// Include this header last: Xlib's macros (None, Bool, Status ...) would
// rewrite the names of anything included after it.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace gui {

struct XlibCalls {
  decltype(&::XInitThreads) initThreads = nullptr;
  decltype(&::XOpenDisplay) openDisplay = nullptr;
  decltype(&::XCloseDisplay) closeDisplay = nullptr;
  decltype(&::XSetErrorHandler) setErrorHandler = nullptr;
  decltype(&::XGetImage) getImage = nullptr;
  decltype(&::XGetWindowAttributes) getWindowAttributes = nullptr;
  decltype(&::XCreateSimpleWindow) createSimpleWindow = nullptr;
  decltype(&::XDestroyWindow) destroyWindow = nullptr;
  decltype(&::XSelectInput) selectInput = nullptr;
  decltype(&::XInternAtom) internAtom = nullptr;
  decltype(&::XGetAtomName) getAtomName = nullptr;
  decltype(&::XSetSelectionOwner) setSelectionOwner = nullptr;
  decltype(&::XGetSelectionOwner) getSelectionOwner = nullptr;
  decltype(&::XConvertSelection) convertSelection = nullptr;
  decltype(&::XChangeProperty) changeProperty = nullptr;
  decltype(&::XGetWindowProperty) getWindowProperty = nullptr;
  decltype(&::XDeleteProperty) deleteProperty = nullptr;
  decltype(&::XSendEvent) sendEvent = nullptr;
  decltype(&::XNextEvent) nextEvent = nullptr;
  decltype(&::XPending) pending = nullptr;
  decltype(&::XFlush) flush = nullptr;
  decltype(&::XSync) sync = nullptr;
  decltype(&::XFree) free = nullptr;

  // Loaded once; X errors (a window that went away while it was being
  // talked to) are then ignored rather than ending the test program.
  static const XlibCalls& Get();
  bool Usable() const;

  // A new connection to the display, or null. An X server that has just
  // seen many clients come and go turns a few new ones away, so refusals
  // are tried again for a while.
  Display* Open() const;
  // One connection kept open for the test's main thread (pictures, close
  // requests), so that polling a window does not churn connections.
  Display* Shared() const;
};

}  // namespace gui
