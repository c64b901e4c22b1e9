/*
 * Finds the Xlib functions in libX11 at run time and hands them out as one table of function
 * pointers, shared by the whole process. The first use of the table loads the library, fills the
 * pointers and, if none is missing, prepares Xlib for threads and for errors. Connections are
 * opened through that table, so a library that is absent or lacks a function shows up as an
 * unusable table and a null display, not as a crash.
 */
#include "tests/gui/XlibCalls.h"

#include <dlfcn.h>

#include <chrono>
#include <thread>

namespace gui {
namespace {

// Xlib's own handler ends the process on any error; a test that talks to
// a window the menu has just destroyed must go on and report.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// A name the library lacks gives null from dlsym, which lands in the member and makes Usable()
// false.
template <typename F>
void Load(void* handle, F& into, const char* name) {
  into = reinterpret_cast<F>(::dlsym(handle, name));
}

}  // namespace

const XlibCalls& XlibCalls::Get() {
  static const XlibCalls calls = [] {
    XlibCalls x;
    // The handle is not closed, since the pointers are valid only while the library stays loaded.
    void* handle = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return x;
    Load(handle, x.initThreads, "XInitThreads");
    Load(handle, x.openDisplay, "XOpenDisplay");
    Load(handle, x.closeDisplay, "XCloseDisplay");
    Load(handle, x.setErrorHandler, "XSetErrorHandler");
    Load(handle, x.getImage, "XGetImage");
    Load(handle, x.getWindowAttributes, "XGetWindowAttributes");
    Load(handle, x.createSimpleWindow, "XCreateSimpleWindow");
    Load(handle, x.destroyWindow, "XDestroyWindow");
    Load(handle, x.selectInput, "XSelectInput");
    Load(handle, x.internAtom, "XInternAtom");
    Load(handle, x.getAtomName, "XGetAtomName");
    Load(handle, x.setSelectionOwner, "XSetSelectionOwner");
    Load(handle, x.getSelectionOwner, "XGetSelectionOwner");
    Load(handle, x.convertSelection, "XConvertSelection");
    Load(handle, x.changeProperty, "XChangeProperty");
    Load(handle, x.getWindowProperty, "XGetWindowProperty");
    Load(handle, x.deleteProperty, "XDeleteProperty");
    Load(handle, x.sendEvent, "XSendEvent");
    Load(handle, x.nextEvent, "XNextEvent");
    Load(handle, x.pending, "XPending");
    Load(handle, x.flush, "XFlush");
    Load(handle, x.sync, "XSync");
    Load(handle, x.free, "XFree");
    if (x.Usable()) {
      // Connections are used from more than one thread (the clipboard
      // peer runs on its own), each by one thread only.
      x.initThreads();
      // The handler is process-wide, so it covers connections opened later too. A lost connection
      // goes to Xlib's separate I/O error handler and still ends the process.
      x.setErrorHandler(&IgnoreXError);
    }
    return x;
  }();
  return calls;
}

bool XlibCalls::Usable() const {
  return initThreads && openDisplay && closeDisplay && setErrorHandler && getImage &&
         getWindowAttributes && createSimpleWindow && destroyWindow && selectInput && internAtom &&
         getAtomName && setSelectionOwner && getSelectionOwner && convertSelection &&
         changeProperty && getWindowProperty && deleteProperty && sendEvent && nextEvent &&
         pending && flush && sync && free;
}

// Waits 20 ms after each of up to 50 refusals, so with no server at all null comes after about a
// second.
Display* XlibCalls::Open() const {
  if (!Usable()) return nullptr;
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (Display* display = openDisplay(nullptr)) return display;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return nullptr;
}

Display* XlibCalls::Shared() const {
  // The result of the first call is kept, null included: a failed first call is not tried again.
  static Display* const display = Open();
  return display;
}

}  // namespace gui
