#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/Connection.h"
#include "Engine/Core/ObjectTable.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Dice.h"
#include "Scripts/EnemyHit.h"
#include "Scripts/Level.h"

class LevelMode;
class SaveGameManager;
namespace Velnor::Base::Ui {
class BasePanel;
class UiManager;
}  // namespace Velnor::Base::Ui
namespace Velnor::Zandor::Ui {
class LootOverlay;
class PauseOverlay;
}  // namespace Velnor::Zandor::Ui

namespace Velnor::Events {
struct DiceCharged;
struct DiceUsed;
struct Enemy01RemoveGun;
struct Enemy01ShowOutline;
struct TimelineShowDice;
struct TimelineWaitForLoot;
struct TimelineWaitForTap;
}  // namespace Velnor::Events

// Writes one line per thing a player would see, in the words a player would use: what the game raises on
// the central bus, and what it shows (the menu, panels, overlays, pause, dice, hits, coins, the save). It
// only watches; it never calls into the game. Lines are "[ 12.35] rolled the knife die: 3 (it spins)":
// game time in seconds, then the text kept in Lines().
// Create it after the Runtime (the bus must exist) and destroy it before.
class Story {
public:
    // Lines kept for Lines(): the last few levels' worth, so that a session of any length keeps the same
    // memory.
    static constexpr std::size_t KeptLines = 256;

    explicit Story(std::FILE* out);
    Story(const Story&) = delete;
    Story& operator=(const Story&) = delete;

    // Called once after every frame.
    void Observe();
    // Reads the save file as it is on disk and tells what it holds; when the game's last save failed, tells
    // that instead and returns false.
    bool ReportSave();
    void Tell(std::string_view text);

    // The last KeptLines lines told, oldest first.
    std::vector<std::string> Lines() const;
    // The line told last; empty before the first.
    const std::string& LastLine() const;
    // Every line told so far, counting those no longer kept.
    std::uint64_t LinesTold() const { return linesTold; }
    std::int32_t LevelsDone() const { return levelsDone; }
    // What the loading screen shows when the game's content has a problem; empty otherwise.
    const std::string& ContentProblem() const { return contentProblem; }
    // The level number the save record held when the first level started; 0 before.
    std::int32_t FirstLevel() const { return firstLevel; }

private:
    struct SeenDice {
        Engine::Ref<Velnor::Zandor::Dice> dice;
        Velnor::Zandor::Dice::State state;
        bool active;
    };

    void ObserveLoading();
    void ObservePause(const Velnor::Base::Ui::UiManager* manager);
    void ObserveLevel();
    void MakeRoomForLevels(const LevelMode& levelMode);
    void ObserveDice();
    void ObserveEnemies();
    void ObservePanels(const Velnor::Base::Ui::UiManager* manager);
    void TellPanel(const Velnor::Base::Ui::BasePanel& shown);
    void Print(std::string_view text);
    // Formats into a kept buffer, so that a line told in steady play allocates nothing.
    template <class... Args>
    void TellFormatted(fmt::format_string<Args...> format, Args&&... args);
    // "KnifeDice" reads "the knife die", written to a kept string.
    const std::string& DieName(const Velnor::Zandor::Dice& die);
    void OnShowDice(Velnor::Events::TimelineShowDice& e);
    void OnWaitForTap(Velnor::Events::TimelineWaitForTap& e);
    void OnWaitForLoot(Velnor::Events::TimelineWaitForLoot& e);
    void OnDiceCharged(Velnor::Events::DiceCharged& e);
    void OnDiceUsed(Velnor::Events::DiceUsed& e);
    void OnShowOutline(Velnor::Events::Enemy01ShowOutline& e);
    void OnRemoveGun(Velnor::Events::Enemy01RemoveGun& e);

    // Looked up again only once gone: a search of the whole scene every frame costs more than the game.
    template <class T>
    T* Cached(Engine::Ref<T>& ref);
    // An overlay as last found, in which manager, and how many overlay classes that manager had then.
    template <class T>
    struct SeenOverlay {
        Engine::Ref<T> overlay;
        Engine::ObjectId lookedIn;  // the manager; none before the first look
        std::size_t lookedAmong = 0;
    };
    template <class T>
    static bool OverlayShown(const Velnor::Base::Ui::UiManager& manager, SeenOverlay<T>& seen);

    std::FILE* out;
    Engine::Ref<LevelMode> mode;
    Engine::Ref<SaveGameManager> save;
    Engine::Ref<Velnor::Base::Ui::UiManager> ui;
    SeenOverlay<Velnor::Zandor::Ui::PauseOverlay> pauseOverlay;
    SeenOverlay<Velnor::Zandor::Ui::LootOverlay> lootOverlay;
    // A ring of KeptLines strings, each with room for a usual line, written over oldest first.
    std::vector<std::string> lines;
    std::uint64_t linesTold = 0;
    std::string formatted;
    std::string printed;  // the line as written to out
    std::string dieName;
    bool mainLoaded = false;
    std::string contentProblem;
    Engine::Ref<Velnor::Zandor::Level> level;
    bool roomForLevels = false;
    std::vector<SeenDice> dice;
    struct SeenEnemy {
        Engine::Ref<Velnor::Zandor::EnemyHit> enemy;
        std::int32_t health;
        bool fallen;
        std::string name;  // as the story calls it: "the enemy", or "enemy 2" where there are several
    };
    std::vector<SeenEnemy> enemies;
    std::vector<Velnor::Zandor::Dice*> foundDice;
    std::vector<Velnor::Zandor::EnemyHit*> foundEnemies;
    std::string chargedName;
    Engine::ObjectId panel;
    bool lootShown = false;
    bool pauseShown = false;
    std::int32_t levelNumber = 0;
    std::int32_t coins = -1;
    std::int32_t levelsDone = 0;
    std::int32_t firstLevel = 0;
    std::array<Engine::Connection, 7> connections;  // last: the listeners leave before what they read
};
