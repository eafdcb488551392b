/*
 * Brings saved content files into the running game. Update limits how often Check runs; Check
 * gathers the changed paths in pending, and Reread hands them to the asset reloader, checks the
 * level list and gives it to the mode. Two members carry the state between looks: paths leave
 * pending only after a good reading, while unread drops before each attempt, so a broken file is
 * tried again only after another change.
 */
#include "App/ContentReloader.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Content/AssetReload.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Scripts/Level.h"
#include "Scripts/LevelGenerator.h"
#include "Scripts/LevelMode.h"
#include "Scripts/Main.h"
#include "Scripts/SaveGameManager.h"
#include "Scripts/Ui/LootOverlay.h"
#include "Velnor/Base/Components/GameModeController.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace {

bool Contains(const std::vector<std::string>& files, const std::string& file) {
    return std::find(files.begin(), files.end(), file) != files.end();
}

}  // namespace

// lastLook starts at -LookSeconds, so a first call at 0.0 already looks; after a look at 10.0,
// calls before 10.3 return at once.
void ContentReloader::Update(double nowSeconds) {
    if (nowSeconds - lastLook < LookSeconds)
        return;
    lastLook = nowSeconds;
    Check();
}

// Changes are collected before the mode is looked for, so a file saved while no LevelMode exists
// waits in pending until one does.
void ContentReloader::Check() {
    for (const std::string& path : watcher.Changes()) {
        if (!Reloadable(path))
            continue;
        pending.insert(path);
        unread = true;
    }
    const std::vector<LevelMode*> modes = Engine::FindAll<LevelMode>();
    if (!unread || modes.empty() || !modes.front()->levelGenerator)
        return;
    unread = false;
    Reread(*modes.front());
}

// Templates are accepted by their name alone; other files are judged by the type of the asset they
// load as.
bool ContentReloader::Reloadable(const std::string& path) {
    if (path.ends_with(".template.json"))
        return true;
    try {
        const Engine::DataAsset& asset = Engine::Assets::LoadAsset(path);
        return dynamic_cast<const Engine::Timeline*>(&asset) ||
               dynamic_cast<const Engine::AnimatorController*>(&asset) ||
               dynamic_cast<const LevelGenerator*>(&asset);
    } catch (const std::exception&) {
        return true;  // it failed before: read it again
    }
}

void ContentReloader::Failed(const std::string& whole, const std::string& file, const std::string& location,
                             const std::string& what) {
    problem = whole;
    notice.Show(file, location, what);
    Engine::Log::Warning("The saved content was not read: " + problem +
                         "; the game plays on with the last good content until the file is fixed and saved");
}

void ContentReloader::Reread(LevelMode& mode) {
    const std::string list = Engine::AssetReload::PathOf(*mode.levelGenerator);
    const std::string played =
        mode.CurrentLevel() ? mode.levelGenerator->GetLevelFab(SaveGameManager::Instance()->Level()).Path()
                            : "";
    // Set by the callback below. It can be the object the mode already holds, and then nothing may
    // be destroyed.
    LevelGenerator* levels = nullptr;
    std::vector<std::string> files;
    try {
        files = Engine::AssetReload::Reread({pending.begin(), pending.end()}, [&] {
            levels = &Engine::Assets::Load<LevelGenerator>(list);
            try {
                // Checked inside the callback, so a list that cannot be played takes the same way
                // out as a broken file, before the mode is touched.
                levels->CheckPlayable();
            } catch (const std::invalid_argument& empty) {
                throw Engine::ContentError(Engine::Assets::DisplayName(list), "/levels", empty.what());
            }
        });
    } catch (const Engine::ContentError& error) {
        Failed(error.what(), error.File(), error.Location(), error.Problem());
        return;
    } catch (const std::exception& error) {
        Failed(error.what(), "", "", error.what());
        return;
    }
    // Read before pending is cleared, or a changed list would go unnoticed.
    const bool listChanged = pending.contains(list);
    pending.clear();
    problem.clear();
    notice.Hide();
    // The old list holds every old level template it names; nothing else uses it once the mode has the new
    // one.
    if (mode.levelGenerator.Get() != levels)
        Engine::Destroy(*mode.levelGenerator);
    mode.levelGenerator = levels;
    // The mode has the new list either way; a level is restarted only if it is running and its own
    // file was among those read again, or the list itself changed.
    if (mode.CurrentLevel() && (listChanged || Contains(files, played))) {
        Velnor::Base::Ui::UiManager::Instance()->HideOverlay<Velnor::Zandor::Ui::LootOverlay>();
        ::Main::Instance()->GameController()->GoTo<LevelMode>();
        ++restarts;
    }
}
