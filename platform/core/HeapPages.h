#pragma once
// Large pages for the heap of a one-shot program. A large page makes a
// document of tens of thousands of small objects, each 4 KiB page of which
// faults in on first touch; under a virtual machine those faults cost as
// much as building the document. The C library backs its heap with large
// pages only when told so in the environment it starts with, so the program
// asks for that by starting itself once more.

namespace plat {

// Starts the running program again, with the same arguments, asking the C
// library for a heap on large pages that grows in large steps. Returns, doing nothing, where that
// cannot help (no large pages, a sanitizer's own heap, not Linux), when the
// environment already says how the heap is kept, or when the new start
// fails. Only for programs that start no others: the setting is inherited.
#ifdef _WIN32
inline void RestartWithLargeHeapPages(char**) {}
#else
void RestartWithLargeHeapPages(char** argv);
#endif

}  // namespace plat
