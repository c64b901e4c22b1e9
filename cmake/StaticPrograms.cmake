# A program whose TOLVANE_STATIC property is on is linked as one static,
# position-dependent executable on Linux: the C library, the C++ runtime,
# FreeType, fontconfig and the picture libraries all inside it. A run of
# tolvane-render then maps no shared library and binds no symbol at start,
# which was a fifth of a small page's time and half of its page faults.
#
# The picture and font libraries are named through tolvane_picture_libs and
# tolvane_fonts, whose link items follow the linked program's property: the
# shared libraries for every other program and test, the static archives
# for a static one. Without the archives (or under the sanitizers, or with
# another compiler) every program links the shared libraries as before.
# TOLVANE_STATIC_RENDER=OFF does the same on purpose: massif and other
# tools that replace malloc need the shared C library.
option(TOLVANE_STATIC_RENDER "Link tolvane-render as one static program where possible" ON)
set(TOLVANE_STATIC_ARCHIVES "")
if(TOLVANE_STATIC_RENDER AND NOT WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
  set(missing OFF)
  # In link order: each needs only those after it.
  foreach(name fontconfig expat freetype png16 jpeg brotlidec brotlicommon z)
    find_library(TOLVANE_ARCHIVE_${name} NAMES lib${name}.a)
    if(TOLVANE_ARCHIVE_${name})
      list(APPEND TOLVANE_STATIC_ARCHIVES "${TOLVANE_ARCHIVE_${name}}")
    else()
      set(missing ON)
    endif()
  endforeach()
  if(missing)
    message(STATUS "Static archives incomplete: tolvane-render links the shared libraries")
    set(TOLVANE_STATIC_ARCHIVES "")
  endif()
endif()

# The static program's code in the order a run needs it. The kernel maps a
# program's file 64 KiB at a time around each page it executes, so code a
# run never calls costs memory when it sits between code it does: linked as
# it comes, 3 MB of the program's 3.5 MB of code was resident for any page.
# lld puts the functions named in `order_file` (apps/render/hot-functions.txt,
# made by bench/hot-functions) first, which every function in its own
# section lets it do for our code too. Without lld the program links as
# before; a name the file has and the program lacks is passed over.
find_program(TOLVANE_LLD NAMES ld.lld)
if(TOLVANE_STATIC_ARCHIVES)
  add_compile_options(-ffunction-sections)
endif()

set(static_head "$<BOOL:$<TARGET_PROPERTY:TOLVANE_STATIC>>")
set(shared_head "$<NOT:${static_head}>")

add_library(tolvane_picture_libs INTERFACE)
target_link_libraries(tolvane_picture_libs INTERFACE
  "$<${shared_head}:PNG::PNG>" "$<${shared_head}:JPEG::JPEG>" "$<${shared_head}:ZLIB::ZLIB>")
if(TOLVANE_STATIC_ARCHIVES)
  # One group, so the archives' order among themselves does not matter.
  target_link_libraries(tolvane_picture_libs INTERFACE
    "$<${static_head}:-Wl,--start-group>"
    "$<${static_head}:${TOLVANE_STATIC_ARCHIVES}>"
    "$<${static_head}:-lm>"
    "$<${static_head}:-Wl,--end-group>")
endif()

# Marks `target` (an executable) for the static link where it can be had,
# its code laid out in the order `order_file` (optional) names.
function(tolvane_static_program target)
  if(TOLVANE_STATIC_ARCHIVES)
    set_target_properties(${target} PROPERTIES TOLVANE_STATIC ON POSITION_INDEPENDENT_CODE OFF)
    target_link_options(${target} PRIVATE -static -no-pie)
    if(ARGC GREATER 1 AND TOLVANE_LLD)
      target_link_options(${target} PRIVATE -fuse-ld=lld "-Wl,--symbol-ordering-file=${ARGV1}"
                          -Wl,--no-warn-symbol-ordering)
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${ARGV1}")
    endif()
  endif()
endfunction()
