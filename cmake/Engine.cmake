# The engine: every folder of the Layout, one static library. It links only
# platform/core, so the linker keeps the seam; the seam guard keeps the
# headers out.
set(ENGINE_DIRS shell viewer parser document tables images gif forms)
set(ENGINE_SOURCES)
foreach(dir IN LISTS ENGINE_DIRS)
  file(GLOB dir_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  list(APPEND ENGINE_SOURCES ${dir_sources})
endforeach()

add_library(tolvane_engine STATIC ${ENGINE_SOURCES})
target_include_directories(tolvane_engine PUBLIC "${CMAKE_SOURCE_DIR}")
target_link_libraries(tolvane_engine PUBLIC tolvane_platform_core PRIVATE PNG::PNG JPEG::JPEG ZLIB::ZLIB)
target_compile_definitions(tolvane_engine PRIVATE
  TOLVANE_MAKER_URL="${TOLVANE_MAKER_URL}")
apply_seam_guard(tolvane_engine)
