#pragma once
// Large pages for the heap of a one-shot program. A document of tens of
// thousands of small objects touches its heap a 4 KiB page at a time, each
// page faulting in on first touch; under a virtual machine those faults
// cost as much as building the document. A large page is one fault for
// 2 MiB.

#include <cstddef>

namespace plat {

// LargeHeapPagesAvailable: the heap can be put on large pages (Linux with
// the GNU C library's own heap, no sanitizer's, and a kernel that offers
// large pages).
//
// PutHeapOnLargePages: makes the next `bytes` the heap hands out (rounded
// up to whole 2 MiB pages) large pages, setting aside unused the small
// pages below the first of them, and lets blocks up to 4 MiB come from the
// heap. A program that needs less holds up to 2 MiB more resident memory;
// one that needs more takes one fault per 2 MiB instead of up to 512. Does
// nothing where large pages are not available or when the environment
// already holds settings of the C library's heap (GLIBC_TUNABLES naming
// glibc.malloc). Only for programs that start no others and only at the
// start: it sets the C library's heap settings for good.
#ifdef _WIN32
inline bool LargeHeapPagesAvailable() { return false; }
inline void PutHeapOnLargePages(size_t) {}
#else
bool LargeHeapPagesAvailable();
void PutHeapOnLargePages(size_t bytes);
#endif

}  // namespace plat
