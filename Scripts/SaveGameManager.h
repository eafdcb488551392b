#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Scripts/SaveData100.h"
#include "Velnor/Base/Analytics/VelnorAnalytics.h"
#include "Velnor/Base/Singleton.h"

namespace Engine {
template <class T>
class TypeBuilder;
class SaveStore;
}  // namespace Engine

// Keeps the player's progress: opens the save file "savegame.json" when created, holds the level record
// and the coin total, and writes both back only when the application is paused or quits. When the file
// cannot be opened the game still plays, from level 1, and each save point fails with an error; a failed
// save keeps the progress in memory for the next save point.
class SaveGameManager : public Velnor::Base::Singleton<SaveGameManager> {
public:
    // The live record; the game changes it in place and it is written on pause and quit.
    SaveData100 saveData;

    std::int32_t Level() const { return saveData.level; }

    // Hooks for authored content (buttons, timeline signals).
    void OnLevelStarted();
    // Reports the level just finished, then moves on to the next one; nothing is written here. The highest
    // level number stays, with a warning.
    void OnLevelDone();
    void OnLevelFailed();

    // The player's coins, kept under a key of their own beside the level record and written with it.
    std::int32_t Coins() const { return coins; }
    void SetCoins(std::int32_t value) { coins = value; }
    // Adds a reward (or takes coins away) and returns the new total; a total past the 32-bit range stays at
    // its end, with a warning.
    std::int32_t AddCoins(std::int32_t reward);

    // True when the last pause or quit could not write the progress to the save file.
    bool LastSaveFailed() const { return lastSaveFailed; }

    // The open save file, for settings kept under keys of their own beside the record and written with it;
    // null before the manager is created.
    static Engine::SaveStore* Store() { return file.get(); }

    static void Describe(Engine::TypeBuilder<SaveGameManager>& type);

protected:
    void OnAwake() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    static constexpr const char* FileName = "savegame.json";
    static constexpr const char* CoinsTag = "Coins";

    template <class T>
    T Load(std::string_view tag, T defaultValue) const;
    template <class T>
    void Save(std::string_view tag, const T& value);
    void SaveAndSync();

    // One per process, opened by the registered instance.
    static std::unique_ptr<Engine::SaveStore> file;

    const std::string saveData100Tag = "SaveData100";
    std::unique_ptr<Velnor::Base::Analytics::VelnorAnalytics> analytics;
    std::int32_t coins = 0;
    // Only the registered instance opened the store; a duplicate copy must never write its defaults.
    bool awake = false;
    bool lastSaveFailed = false;
};
