# The engine's layers, lowest first. Each folder is one static library that
# may include and link only platform/core and the layers before it; the
# programs (apps/) sit on top. A folder that does not exist yet is skipped,
# so the order can name libraries before they land.
#
# A new layer folder declares its place in its own CMakeLists.txt:
#
#   tolvane_add_layer(tolvane_gif LINKS tolvane_markup)
#
# LINKS names the libraries below it that it uses (public: what its headers
# need); PRIVATE_LINKS names system libraries only its sources use (say
# PNG::PNG for a decoder). The library is built from the folder's *.cpp,
# includes from the repository root ("gif/GifDecoder.h") and carries the
# seam guard. Linking a layer above it is a configure error, and the include
# check (test "include_layers", cmake/CheckIncludeLayers.cmake) fails for any
# file that includes a folder above its own. To add a folder, give it its
# place in TOLVANE_LAYERS below (folder name, then library name).
set(TOLVANE_LAYERS
  markup    tolvane_markup
  gif       tolvane_gif
  images    tolvane_images
  document  tolvane_document
  tables    tolvane_tables
  forms     tolvane_forms
  parser    tolvane_builder
  viewer    tolvane_viewer
  shell     tolvane_shell)

# Rank of a library in TOLVANE_LAYERS (platform/core is 0), or -1.
function(_tolvane_layer_rank library out)
  set(rank 1)
  set(result -1)
  list(LENGTH TOLVANE_LAYERS n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 1 ${last} 2)
    list(GET TOLVANE_LAYERS ${i} lib)
    if(lib STREQUAL library)
      set(result ${rank})
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  if(library STREQUAL "tolvane_platform_core")
    set(result 0)
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(tolvane_add_layer target)
  cmake_parse_arguments(LAYER "" "" "LINKS;PRIVATE_LINKS" ${ARGN})
  _tolvane_layer_rank(${target} own)
  if(own LESS 1)
    message(FATAL_ERROR "${target} has no place in TOLVANE_LAYERS (cmake/Layers.cmake)")
  endif()
  foreach(lib IN LISTS LAYER_LINKS)
    _tolvane_layer_rank(${lib} rank)
    if(rank LESS 0 OR NOT rank LESS own)
      message(FATAL_ERROR "${target} may link only layers below it, not ${lib}")
    endif()
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC tolvane_platform_core ${LAYER_LINKS}
                          PRIVATE ${LAYER_PRIVATE_LINKS})
    apply_seam_guard(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE tolvane_platform_core ${LAYER_LINKS})
  endif()
endfunction()

# The layer folders that exist, in order.
function(tolvane_add_layer_folders)
  list(LENGTH TOLVANE_LAYERS n)
  math(EXPR last "${n} - 2")
  foreach(i RANGE 0 ${last} 2)
    list(GET TOLVANE_LAYERS ${i} dir)
    if(EXISTS "${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory("${CMAKE_SOURCE_DIR}/${dir}" "${CMAKE_BINARY_DIR}/${dir}")
    endif()
  endforeach()
endfunction()
