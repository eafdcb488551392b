/*
 * Turns scene names into content paths and loads scenes, either at once or through the Runtime's
 * SceneLoader. Both ways check the name first and replace the active scene only after its file has
 * been read, parsed and checked.
 */
#include "Engine/Content/Scenes.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentFile.h"
#include "Engine/Content/SceneLoad.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

std::string Scenes::PathOf(const std::string& name) {
    // all_of is true for an empty range, so the empty name needs its own test. The unsigned char
    // parameter matters because isalnum is undefined for negative values. "Main" gives
    // "scenes/Main.scene.json", while "levels/Main" throws for its slash.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
    if (!plain)
        throw std::invalid_argument(
            "scene name \"" + name +
            "\" may hold only letters, digits, '_' and '-'; pass the scene file's name without "
            "folder or extension, e.g. \"Main\"");
    return "scenes/" + name + ".scene.json";
}

void Scenes::Load(const std::string& name) {
    const auto content = Assets::LoadContentFile(PathOf(name));
    Runtime::Current().NewScene(name);
    content->Build(nullptr, std::nullopt);
}

std::shared_ptr<SceneLoad> Scenes::LoadInBackground(const std::string& name) {
    // A malformed name throws to the caller here, before a load exists to carry the problem.
    const std::string path = PathOf(name);
    Runtime& runtime = Runtime::Current();
    auto load = std::make_shared<SceneLoad>(name);
    auto& loader = runtime.Service<SceneLoader>();
    runtime.AddSystem(FramePhase::Loading, loader);
    loader.Start(load);
    return load;
}

}  // namespace Engine
