# Compiles every platform/core header after <windows.h> with a mingw-w64
# compiler, all in one translation unit (one compiler start instead of one
# a header: a clash with a macro of <windows.h> shows wherever the header
# stands after it); fails with the compiler's messages.
#   cmake -DCOMPILER=<g++> -DSOURCE_DIR=<root> -DWORK_DIR=<dir> -P CheckWindowsHeaders.cmake
if(NOT COMPILER OR COMPILER MATCHES "NOTFOUND$")
  message("SKIPPED: no mingw-w64 compiler (apt-get install g++-mingw-w64-x86-64-posix)")
  return()
endif()
file(MAKE_DIRECTORY "${WORK_DIR}")
file(GLOB headers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/platform/core/*.h")
set(tu "${WORK_DIR}/platform_core_after_windows_h.cpp")
set(text "#include <windows.h>\n")
foreach(h IN LISTS headers)
  string(APPEND text "#include \"${h}\"\n")
endforeach()
file(WRITE "${tu}" "${text}")
execute_process(
  COMMAND "${COMPILER}" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I "${SOURCE_DIR}" "${tu}"
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "platform/core headers that do not compile after <windows.h>:\n${err}")
endif()
list(LENGTH headers n)
message(STATUS "${n} platform/core headers compile after <windows.h>")
