#include "Engine/Content/SceneLoad.h"

#include <nlohmann/json.hpp>

namespace Engine {

SceneLoad::SceneLoad(std::string sceneName) : name(std::move(sceneName)) {}

// The future of std::async waits for the reading thread, so a load never outlives its work.
SceneLoad::~SceneLoad() = default;

void SceneLoad::Raise(float value) {
    float seen = progress.load();
    while (value > seen && !progress.compare_exchange_weak(seen, value)) {
    }
}

}  // namespace Engine
