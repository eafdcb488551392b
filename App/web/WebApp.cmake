# The page: the game for WebAssembly, its loader script, index.html and the packed Assets/ and font, all
# into ZANDOR_WEB_OUTPUT (build/web by default).
set(ZANDOR_WEB_OUTPUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
set(ZANDOR_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "The labels' font")
add_executable(zandor WebMain.cpp Autoplay.cpp SaveFailedNotice.cpp ScreenBanner.cpp Story.cpp)
target_include_directories(zandor PRIVATE ${ZANDOR_INCLUDE_ROOTS}/app)
target_link_libraries(zandor PRIVATE zandor_game zandor_render zandor_warnings)
set_target_properties(zandor PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${ZANDOR_WEB_OUTPUT}" SUFFIX ".js")
target_link_options(zandor PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_ZandorStart,_ZandorTapTargets,_ZandorFrameTimes,_ZandorPageHidden,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,lengthBytesUTF8,stringToUTF8"
  "--preload-file=${PROJECT_SOURCE_DIR}/Assets@/Assets"
  "--preload-file=${ZANDOR_WEB_FONT}@/Fonts/DejaVuSans.ttf")
# The data package is made at link time: a changed content file or font links the page again.
file(GLOB_RECURSE ZANDOR_WEB_ASSETS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Assets/*")
set_property(TARGET zandor PROPERTY LINK_DEPENDS ${ZANDOR_WEB_ASSETS} "${ZANDOR_WEB_FONT}"
                                                 "${CMAKE_CURRENT_SOURCE_DIR}/web/index.html")
add_custom_command(TARGET zandor POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/web/index.html" "${ZANDOR_WEB_OUTPUT}/index.html")
