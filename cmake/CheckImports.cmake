# Fails unless a Windows program imports only DLLs every Windows has (the
# programs run from a disc with nothing installed) and, for a 64-bit one,
# its exception table is whole.
#   cmake -DOBJDUMP=<objdump> -DPROGRAM=<exe> -P CheckImports.cmake
cmake_minimum_required(VERSION 3.22)
set(system_dlls advapi32 comctl32 comdlg32 gdi32 kernel32 msvcrt ole32 oleaut32 shell32 user32
    winmm uuid version)
execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" names "${dump}")
if(NOT names)
  message(FATAL_ERROR "${PROGRAM} shows no imports at all")
endif()
set(foreign "")
foreach(line IN LISTS names)
  string(REGEX REPLACE "DLL Name: *" "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" lower)
  string(REGEX REPLACE "\\.dll$" "" lower "${lower}")
  if(NOT lower IN_LIST system_dlls)
    list(APPEND foreign "${dll}")
  endif()
endforeach()
if(foreign)
  message(FATAL_ERROR "${PROGRAM} imports DLLs that are not the system's: ${foreign}")
endif()
list(LENGTH names n)
message(STATUS "${PROGRAM}: ${n} system DLLs imported")

# The exception table must list each function once, in address order:
# exceptions are dispatched by a binary search of it, and a table with
# repeated entries (which some linkers write when told to strip) loses the
# entries of the last functions. 32-bit programs unwind without one.
if(NOT dump MATCHES "file format pei-x86-64")
  return()
endif()
string(REGEX MATCHALL "\n [0-9a-f]+:\t[0-9a-f]+ [0-9a-f]+ [0-9a-f]+" entries "${dump}")
list(LENGTH entries count)
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} shows no exception table")
endif()
set(previous "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^\n [0-9a-f]+:\t([0-9a-f]+) .*" "\\1" begin "${entry}")
  # Equal-width hex strings compare in address order.
  if(previous AND NOT begin STRGREATER previous)
    message(FATAL_ERROR "${PROGRAM}: the exception table repeats or reorders ${begin}")
  endif()
  set(previous "${begin}")
endforeach()
message(STATUS "${PROGRAM}: ${count} exception table entries in order")
