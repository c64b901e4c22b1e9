# The engine must stay platform-neutral: it may use platform/core, never a
# toolkit, font rasteriser or window system directly. We make that a build
# error rather than a review item: for every header of those libraries we
# write a same-named header that fails with #error, and put that folder in
# front of the engine's include path. An engine file that includes one of
# them then stops the build.
set(SEAM_GUARD_DIR "${CMAKE_BINARY_DIR}/seam-guard")

function(_seam_guard_write relpath)
  set(out "${SEAM_GUARD_DIR}/${relpath}")
  if(NOT EXISTS "${out}")
    file(WRITE "${out}"
      "#error \"engine code must not include platform headers (${relpath}); go through platform/core\"\n")
  endif()
endfunction()

function(seam_guard_tree root prefix)
  if(NOT IS_DIRECTORY "${root}")
    return()
  endif()
  file(GLOB_RECURSE headers RELATIVE "${root}" "${root}/*")
  foreach(h IN LISTS headers)
    _seam_guard_write("${prefix}${h}")
  endforeach()
endfunction()

seam_guard_tree(/usr/include/FL FL/)
seam_guard_tree(/usr/include/X11 X11/)
seam_guard_tree(/usr/include/freetype2 "")
seam_guard_tree(/usr/include/fontconfig fontconfig/)
foreach(h windows.h winuser.h wingdi.h windef.h winbase.h shellapi.h ft2build.h)
  _seam_guard_write(${h})
endforeach()

# Call on every engine target.
function(apply_seam_guard target)
  target_include_directories(${target} BEFORE PRIVATE "${SEAM_GUARD_DIR}")
endfunction()
