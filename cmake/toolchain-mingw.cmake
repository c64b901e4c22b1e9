# Shared part of the mingw-w64 toolchain files; TOLVANE_MINGW_ARCH is set by
# the file that includes this one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TOLVANE_MINGW_ARCH})
set(TOLVANE_MINGW_TRIPLET ${TOLVANE_MINGW_ARCH}-w64-mingw32)

# The posix thread model: std::thread and std::mutex need it.
set(CMAKE_C_COMPILER ${TOLVANE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOLVANE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TOLVANE_MINGW_TRIPLET}-windres)

# The static libraries scripts/win-deps builds.
if(NOT TOLVANE_WIN_DEPS)
  set(TOLVANE_WIN_DEPS "$ENV{HOME}/.cache/tolvane-win/${TOLVANE_MINGW_TRIPLET}")
  if(DEFINED ENV{TOLVANE_WIN_CACHE})
    set(TOLVANE_WIN_DEPS "$ENV{TOLVANE_WIN_CACHE}/${TOLVANE_MINGW_TRIPLET}")
  endif()
endif()
set(TOLVANE_WIN_DEPS "${TOLVANE_WIN_DEPS}" CACHE PATH "Static mingw libraries (scripts/win-deps)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOLVANE_WIN_DEPS)

set(CMAKE_FIND_ROOT_PATH "${TOLVANE_WIN_DEPS}" /usr/${TOLVANE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A disc menu runs where nothing is installed: the C and C++ runtimes and
# winpthreads go into the program, so only system DLLs are imported.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# No "-s" at link time: this linker then writes a broken exception table
# (entries repeated, the last functions' entries lost), and an exception
# thrown through such a function lands in the wrong handler. The shipping
# programs are stripped after the link instead (apps/CMakeLists.txt), which
# keeps the table whole.
