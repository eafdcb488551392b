#pragma once
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/DataAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Velnor::Base {

// One configured shake of a CameraShakeCollection: its key and parameters. Nothing in the library plays
// it; the fields are for the game that reads the collection. Entries are authored assets, shared by
// reference. An empty key means no key.
class ShakeConfig : public Engine::DataAsset {
public:
    std::string key;
    float fullDuration = 1.0f;
    glm::vec3 fullStrength{1.0f, 1.0f, 1.0f};  // per axis
    std::int32_t vibrato = 90;
    float randomness = 90.0f;
    bool fadeOut = true;

    static void Describe(Engine::TypeBuilder<ShakeConfig>& type);
};

}  // namespace Velnor::Base
