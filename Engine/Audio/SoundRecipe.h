#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Audio/SoundLayer.h"

namespace Engine {

// How to make one sound: its layers, mixed; noise layers draw from a generator of this seed, so the same
// recipe always gives the same samples.
struct SoundRecipe {
    std::string name;
    std::vector<SoundLayer> layers;
    std::uint32_t seed = 1;
};

}  // namespace Engine
