/*
 * Carries background scene loads from file text to built scene. Start reads and parses on a
 * thread, or, without background threads, leaves both to Parsed, one stage per call. Either way
 * the result or the exception ends up in the load's future. Step polls the queued loads and passes
 * those with a ready future to Finish, which checks the content, replaces the scene and builds it.
 */
#include "Engine/Content/SceneLoader.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentFile.h"
#include "Engine/Content/SceneLoad.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Log.h"

namespace Engine {

void SceneLoader::Start(const std::shared_ptr<SceneLoad>& load) {
    if (Runtime::Current().BackgroundThreads()) {
        SceneLoad* target = load.get();
        const std::string path = Scenes::PathOf(load->SceneName());
        load->parsed = std::async(std::launch::async, [target, path] {
            const std::string text = Assets::ReadText(path);
            target->Raise(0.5f);
            auto document = ContentFile::ParseJson(Assets::DisplayName(path), text);
            target->Raise(0.9f);
            return document;
        });
    }
    // Queued only once the future is set, since Parsed reads a load without one stage by stage.
    loads.push_back(load);
}

bool SceneLoader::Parsed(SceneLoad& load) {
    if (load.parsed.valid())
        return load.parsed.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    // Without threads, the first call reads the text (progress 0.5), the second parses it (0.9)
    // and fills the future, and the third finds it ready. An exception in either stage fills the
    // future at once.
    std::promise<std::unique_ptr<nlohmann::json>> result;
    try {
        const std::string path = Scenes::PathOf(load.SceneName());
        if (load.stagesDone++ == 0) {
            load.text = Assets::ReadText(path);
            load.Raise(0.5f);
            return false;
        }
        result.set_value(ContentFile::ParseJson(Assets::DisplayName(path), std::exchange(load.text, {})));
        load.Raise(0.9f);
    } catch (...) {
        result.set_exception(std::current_exception());
    }
    load.parsed = result.get_future();
    return false;
}

void SceneLoader::Step(float) {
    for (std::size_t i = 0; i < loads.size();) {
        if (!Parsed(*loads[i])) {
            ++i;
            continue;
        }
        // The copy keeps the load alive after its entry is erased. Erasing comes before Finish
        // because a load started while the scene builds would change the list; i stays, as the
        // next load moves into its slot.
        const auto finished = loads[i];
        loads.erase(loads.begin() + static_cast<std::ptrdiff_t>(i));
        Finish(*finished);
    }
}

void SceneLoader::Failed(SceneLoad& load, const std::exception& error, std::string text) {
    load.problem = error.what();
    load.problemText = std::move(text);
    Log::Error("Loading scene \"" + load.SceneName() + "\" failed: " + load.problem);
}

void SceneLoader::Finish(SceneLoad& load) {
    const std::string path = Scenes::PathOf(load.SceneName());
    try {
        // get() rethrows what reading or parsing threw. Checking before NewScene leaves the active
        // scene in place when the content has a problem.
        const auto content = ContentFile::Check(Assets::DisplayName(path), load.parsed.get());
        Runtime::Current().NewScene(load.SceneName());
        content->Build(nullptr, std::nullopt);
        load.Raise(1.0f);
    } catch (const ContentError& error) {
        load.problemFile = error.File();
        load.problemLocation = error.Location();
        Failed(load, error, error.Problem());
    } catch (const std::exception& error) {
        Failed(load, error, error.what());
    }
    // Also set after a caught failure, where progress stays below 1.
    load.done = true;
}

}  // namespace Engine
