#include "Engine/Content/SceneLoader.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentFile.h"
#include "Engine/Content/SceneLoad.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Log.h"

namespace Engine {

void SceneLoader::Start(const std::shared_ptr<SceneLoad>& load) {
    SceneLoad* target = load.get();
    const std::string path = Scenes::PathOf(load->SceneName());
    load->parsed = std::async(std::launch::async, [target, path] {
        const std::string text = Assets::ReadText(path);
        target->Raise(0.5f);
        auto document = ContentFile::ParseJson(Assets::DisplayName(path), text);
        target->Raise(0.9f);
        return document;
    });
    loads.push_back(load);
}

void SceneLoader::Step(float) {
    for (std::size_t i = 0; i < loads.size();) {
        SceneLoad& load = *loads[i];
        if (load.parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        const auto finished = loads[i];
        loads.erase(loads.begin() + static_cast<std::ptrdiff_t>(i));
        Finish(*finished);
    }
}

void SceneLoader::Finish(SceneLoad& load) {
    const std::string path = Scenes::PathOf(load.SceneName());
    try {
        const auto content = ContentFile::Check(Assets::DisplayName(path), load.parsed.get());
        Runtime::Current().NewScene(load.SceneName());
        content->Build(nullptr, std::nullopt);
        load.Raise(1.0f);
    } catch (const std::exception& error) {
        load.problem = error.what();
        Log::Error("Loading scene \"" + load.SceneName() + "\" failed: " + load.problem);
    }
    load.done = true;
}

}  // namespace Engine
