#pragma once
// Large pages for the heap of a one-shot program. A large page makes a
// document of tens of thousands of small objects, each 4 KiB page of which
// faults in on first touch; under a virtual machine those faults cost as
// much as building the document. The C library backs its heap with large
// pages only when told so in the environment it starts with, so the program
// asks for that by starting itself once more.

namespace plat {

// LargeHeapPagesAvailable: a new start can put the heap on large pages
// (Linux with the GNU C library's own heap, no sanitizer's, and a kernel
// that offers large pages).
//
// RestartWithLargeHeapPages: starts the running program again, with the
// same arguments, asking the C library for a heap on large pages that grows
// in large steps. Returns, doing nothing, where that is not available, when
// the environment already names the large-page setting, or when the new
// start fails. Only for programs that start no others: the setting is
// inherited.
#ifdef _WIN32
inline bool LargeHeapPagesAvailable() { return false; }
inline void RestartWithLargeHeapPages(char**) {}
#else
bool LargeHeapPagesAvailable();
void RestartWithLargeHeapPages(char** argv);
#endif

}  // namespace plat
