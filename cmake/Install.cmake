# `cmake --install` puts the engine and the foundation library under a prefix as the CMake package Velnor:
# headers under include/ (the paths the include roots give), the static libraries, and a package config
# that finds their dependencies. Velnor::Engine and Velnor::Base need no display; the Window component
# (Velnor::Window, SDL2 and OpenGL) is only looked for when a game asks for it.
include(CMakePackageConfigHelpers)
set(VELNOR_CONFIG_DIR lib/cmake/Velnor)

set_target_properties(zandor_engine PROPERTIES EXPORT_NAME Engine)
set_target_properties(velnor_base PROPERTIES EXPORT_NAME Base)
set_target_properties(zandor_render PROPERTIES EXPORT_NAME Window)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/Engine/ DESTINATION include/Engine
        FILES_MATCHING PATTERN "*.h" PATTERN "Render" EXCLUDE
        # Bullet stays behind the physics classes: its conversions and a body's Bullet-side record are not
        # part of the interface.
        PATTERN "BulletMath.h" EXCLUDE PATTERN "BodyState.h" EXCLUDE)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Scripts/Velnor/Base/Runtime/ DESTINATION include/Velnor/Base
        FILES_MATCHING PATTERN "*.h")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Scripts/Velnor/Runner/Runtime/ DESTINATION include/Velnor/Runner
        FILES_MATCHING PATTERN "*.h")
# The window layer's public face; the OpenGL passes behind it stay inside the library.
set(window_headers)
foreach(header DrawCounter DrawList FingerPointers FramePacer FrameTarget FrameTimes Lighting SceneRenderer
               SdlInput Window WindowSettings WindowedGame)
  list(APPEND window_headers ${PROJECT_SOURCE_DIR}/Engine/Render/${header}.h)
endforeach()
install(FILES ${window_headers} DESTINATION include/Engine/Render)

install(TARGETS zandor_engine velnor_base EXPORT VelnorTargets ARCHIVE DESTINATION lib)
install(TARGETS zandor_render EXPORT VelnorWindowTargets ARCHIVE DESTINATION lib)
install(EXPORT VelnorTargets NAMESPACE Velnor:: DESTINATION ${VELNOR_CONFIG_DIR})
install(EXPORT VelnorWindowTargets NAMESPACE Velnor:: DESTINATION ${VELNOR_CONFIG_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VelnorConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/VelnorConfig.cmake INSTALL_DESTINATION ${VELNOR_CONFIG_DIR})
# 0.x: a new minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VelnorConfigVersion.cmake VERSION ${PROJECT_VERSION}
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VelnorConfig.cmake ${PROJECT_BINARY_DIR}/VelnorConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/VelnorBullet.cmake DESTINATION ${VELNOR_CONFIG_DIR})
