# Cross-builds the Windows programs with mingw-w64 for x86_64.
set(TOLVANE_MINGW_ARCH x86_64)
include("${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake")

# The test programs run under Wine (64-bit only: the 32-bit build is checked,
# not run).
find_program(TOLVANE_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(TOLVANE_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${TOLVANE_WINE64}")
endif()
