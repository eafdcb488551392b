/*
 * Holds the player's level and coins in memory between a load on waking and a write on pause or
 * quit. The level hooks report to the analytics and leave the file alone; SaveAndSync hands both
 * values to the store and then writes it. The store is static, while the awake flag tells which
 * instance may write or close it.
 */
#include "Scripts/SaveGameManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/SoundCues.h"
#include "Scripts/Ui/TapHint.h"
#include "Velnor/Base/Analytics/VelnorAnalyticsDummy.h"

std::unique_ptr<Engine::SaveStore> SaveGameManager::file;

// Uses file without checking it, so it may be called only once the store is open.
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
    // Everything the game calls works before the store is tried: without one the session plays from the
    // default record and every save point reports its failure.
    analytics = std::make_unique<Velnor::Base::Analytics::VelnorAnalyticsDummy>();
    awake = true;
    // Drops a store left by an earlier instance, so that a failed open below leaves file null
    // instead of pointing at the old one.
    file.reset();
    try {
        file = std::make_unique<Engine::SaveStore>(FileName);
    } catch (const std::exception& error) {
        Engine::Log::Error(
            fmt::format("SaveGameManager: cannot open the save file {} ({}); this session starts "
                        "at level 1 and its progress cannot be saved",
                        FileName, error.what()));
        // The level stays at 1 and the coins at 0, and the null file is what SaveAndSync later
        // recognises the failed open by.
        return;
    }
    saveData = Load(saveData100Tag, SaveData100{});
    coins = Load<std::int32_t>(CoinsTag, 0);
    // Saved between save points, as the player plays: with room made for them now, those saves allocate
    // nothing; the file is written as if no room had been made.
    for (const char* key : {Velnor::Zandor::Ui::TapHint::TaughtTag, Velnor::Zandor::SoundCues::MutedTag})
        file->Reserve(key);
    if (saveData.level < 1)
        Engine::Log::Warning(
            fmt::format("SaveGameManager: the saved level {} is below 1; it is kept, and the "
                        "first level is played for it",
                        saveData.level));
}

void SaveGameManager::OnDestroy() {
    // An instance that never became awake must not close the store the registered one is using.
    if (awake)
        file.reset();
}

void SaveGameManager::OnLevelStarted() {
    analytics->OnLevelStarted(saveData.level);
}

void SaveGameManager::OnLevelDone() {
    analytics->OnLevelCompleted(saveData.level);
    // Adding 1 to 2147483647 would overflow a signed integer, which is undefined behaviour, so the
    // number is checked before it is raised.
    if (saveData.level == std::numeric_limits<std::int32_t>::max()) {
        Engine::Log::Warning(
            fmt::format("SaveGameManager: level {} is the highest level number; it stays", saveData.level));
        return;
    }
    saveData.level += 1;
}

std::int32_t SaveGameManager::AddCoins(std::int32_t reward) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Summed in 64 bits, where two 32-bit numbers cannot overflow. With 2147483600 coins and a
    // reward of 100 the sum is 2147483700, and the clamp brings it down to 2147483647.
    const std::int64_t sum = std::int64_t{coins} + reward;
    coins = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
    // The two differ only when the clamp cut something off. By now coins is overwritten, so the
    // message gets the earlier total back as sum - reward.
    if (coins != sum)
        Engine::Log::Warning(
            fmt::format("SaveGameManager: {} coins added to {} do not fit; the total stays at {}", reward,
                        sum - reward, coins));
    return coins;
}

void SaveGameManager::OnLevelFailed() {
    analytics->OnLevelFailed(saveData.level);
}

void SaveGameManager::SaveAndSync() {
    if (!awake)
        return;
    if (!file) {
        Engine::Log::Error(
            fmt::format("SaveGameManager: progress not saved: the save file {} could not be opened "
                        "when the game started",
                        FileName));
        lastSaveFailed = true;
        return;
    }
    // Both values go into the store before its single write, so the level and the coins reach the
    // file together.
    Save(saveData100Tag, saveData);
    Save(CoinsTag, coins);
    // The store keeps what it was given, so the next save point writes it again.
    lastSaveFailed = !file->Write();
}

void SaveGameManager::OnPause(bool paused) {
    // Resuming also arrives here, with paused false, and saves nothing.
    if (paused)
        SaveAndSync();
}

void SaveGameManager::OnQuit() {
    SaveAndSync();
}
