# Bullet as one target, from the BULLET_ variables that find_package(Bullet) sets: the engine's build and
# the installed package's users name it alike. Bullet's headers stay out of the engine's public ones.
if(NOT TARGET Velnor::Bullet)
  add_library(Velnor::Bullet INTERFACE IMPORTED GLOBAL)
  target_include_directories(Velnor::Bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(Velnor::Bullet INTERFACE ${BULLET_LIBRARIES})
endif()
