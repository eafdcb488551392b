# The web build's libraries: the header-only ones from build/web-deps/include and Bullet built for
# WebAssembly in build/web-deps/prefix, both made by Tools/build-web-deps. The same target names as the
# native packages give, so that the rest of the build reads alike.
set(ZANDOR_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "Where Tools/build-web-deps put its output")
if(NOT EXISTS "${ZANDOR_WEB_DEPS}/include/glm" OR NOT EXISTS "${ZANDOR_WEB_DEPS}/prefix/lib/libLinearMath.a")
  message(FATAL_ERROR "the web libraries are missing in ${ZANDOR_WEB_DEPS}; run Tools/build-web-deps first")
endif()

function(zandor_web_header_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ZANDOR_WEB_DEPS}/include"
                                           INTERFACE_INCLUDE_DIRECTORIES "${ZANDOR_WEB_DEPS}/include")
endfunction()
zandor_web_header_library(glm::glm)
zandor_web_header_library(nlohmann_json::nlohmann_json)
zandor_web_header_library(CLI11::CLI11)
zandor_web_header_library(zandor_web_stb)
# Included as <stb_image.h>, as the desktop's pkg-config has it.
set_target_properties(zandor_web_stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ZANDOR_WEB_DEPS}/include/stb"
                                                INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ZANDOR_WEB_DEPS}/include/stb")
zandor_web_header_library(fmt::fmt)
set_target_properties(fmt::fmt PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)

set(BULLET_INCLUDE_DIRS "${ZANDOR_WEB_DEPS}/prefix/include/bullet")
set(BULLET_LIBRARIES "${ZANDOR_WEB_DEPS}/prefix/lib/libBulletDynamics.a"
                     "${ZANDOR_WEB_DEPS}/prefix/lib/libBulletCollision.a"
                     "${ZANDOR_WEB_DEPS}/prefix/lib/libLinearMath.a")
set(Bullet_FOUND TRUE)

# The engine reports failures as exceptions: catching them must work in WebAssembly too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
