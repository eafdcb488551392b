#pragma once
#include <cstdint>

namespace Engine {

// What a renderer's material is made of, beyond its colour: how the light plays on it and the pattern the
// mesh shader draws into it. Plain keeps the flat lit colour.
enum class Surface : std::int32_t { Plain, Wood, Metal, Cloth };

}  // namespace Engine
