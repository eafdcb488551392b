#include "Scripts/SaveGameManager.h"

#include <utility>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/Velnor/Base/Runtime/Analytics/VelnorAnalyticsDummy.h"

std::unique_ptr<Engine::SaveStore> SaveGameManager::file;

template <class T>
T SaveGameManager::Load(std::string_view tag, T defaultValue) const {
    return file->Load(tag, std::move(defaultValue));
}

template <class T>
void SaveGameManager::Save(std::string_view tag, const T& value) {
    file->Save(tag, value);
}

void SaveGameManager::Describe(Engine::TypeBuilder<SaveGameManager>& type) {
    type.Method<&SaveGameManager::OnLevelStarted>("OnLevelStarted")
        .Method<&SaveGameManager::OnLevelDone>("OnLevelDone")
        .Method<&SaveGameManager::OnLevelFailed>("OnLevelFailed");
}

void SaveGameManager::OnAwake() {
    Singleton::OnAwake();
    file.reset();
    file = std::make_unique<Engine::SaveStore>(FileName);
    saveData = Load(saveData100Tag, SaveData100{});
    coins = Load<std::int32_t>(CoinsTag, 0);
    analytics = std::make_unique<Velnor::Base::Analytics::VelnorAnalyticsDummy>();
    awake = true;
}

void SaveGameManager::OnDestroy() {
    if (awake)
        file.reset();
}

void SaveGameManager::OnLevelStarted() {
    analytics->OnLevelStarted(saveData.level);
}

void SaveGameManager::OnLevelDone() {
    analytics->OnLevelCompleted(saveData.level);
    saveData.level += 1;
}

void SaveGameManager::OnLevelFailed() {
    analytics->OnLevelFailed(saveData.level);
}

void SaveGameManager::SaveAndSync() {
    if (!awake)
        return;
    Save(saveData100Tag, saveData);
    Save(CoinsTag, coins);
    file->Write();
}

void SaveGameManager::OnPause(bool paused) {
    if (paused)
        SaveAndSync();
}

void SaveGameManager::OnQuit() {
    SaveAndSync();
}
