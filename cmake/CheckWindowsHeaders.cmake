# Compiles each platform/core header after <windows.h> with a mingw-w64
# compiler; fails on the first header whose names clash with its macros.
#   cmake -DCOMPILER=<g++> -DSOURCE_DIR=<root> -DWORK_DIR=<dir> -P CheckWindowsHeaders.cmake
if(NOT COMPILER OR COMPILER MATCHES "NOTFOUND$")
  message("SKIPPED: no mingw-w64 compiler (apt-get install g++-mingw-w64-x86-64-posix)")
  return()
endif()
file(MAKE_DIRECTORY "${WORK_DIR}")
file(GLOB headers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/platform/core/*.h")
set(failed "")
foreach(h IN LISTS headers)
  string(MAKE_C_IDENTIFIER "${h}" id)
  set(tu "${WORK_DIR}/${id}.cpp")
  file(WRITE "${tu}" "#include <windows.h>\n#include \"${h}\"\n")
  execute_process(
    COMMAND "${COMPILER}" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I "${SOURCE_DIR}" "${tu}"
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    string(APPEND failed "${h}:\n${err}\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "platform/core headers that do not compile after <windows.h>:\n${failed}")
endif()
list(LENGTH headers n)
message(STATUS "${n} platform/core headers compile after <windows.h>")
