# Cross-builds the Windows programs with mingw-w64 for i686.
set(TOLVANE_MINGW_ARCH i686)
include("${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake")
