# Bullet for the desktop build: the static libraries Tools/build-native-deps made from Debian's source package
# of the installed version when they are there, else the package's shared libraries. Either way the headers
# are the package's. Static, Bullet binds nothing when the process starts (the shared libraries resolve about
# 3,000 symbols against themselves there).
set(ZANDOR_NATIVE_DEPS "${PROJECT_SOURCE_DIR}/build/native-deps" CACHE PATH
                                                                   "Where Tools/build-native-deps put its output")
find_package(Bullet REQUIRED)
execute_process(COMMAND dpkg-query -W -f=\${Version} libbullet-dev OUTPUT_VARIABLE ZANDOR_BULLET_VERSION
                ERROR_QUIET)
set(ZANDOR_STATIC_BULLET_DIR "${ZANDOR_NATIVE_DEPS}/prefix/lib")
if(ZANDOR_BULLET_VERSION AND EXISTS "${ZANDOR_NATIVE_DEPS}/prefix/bullet-${ZANDOR_BULLET_VERSION}.stamp")
  set(BULLET_LIBRARIES "${ZANDOR_STATIC_BULLET_DIR}/libBulletDynamics.a"
                       "${ZANDOR_STATIC_BULLET_DIR}/libBulletCollision.a" "${ZANDOR_STATIC_BULLET_DIR}/libLinearMath.a")
  message(STATUS "Bullet: static libraries from ${ZANDOR_STATIC_BULLET_DIR}")
endif()
