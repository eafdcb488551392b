#include "App/Story.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <typeinfo>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Content/ContentFile.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/Events/DiceCharged.h"
#include "Scripts/Events/DiceUsed.h"
#include "Scripts/Events/Enemy01RemoveGun.h"
#include "Scripts/Events/Enemy01ShowOutline.h"
#include "Scripts/Events/TimelineShowDice.h"
#include "Scripts/Events/TimelineWaitForLoot.h"
#include "Scripts/Events/TimelineWaitForTap.h"
#include "Scripts/LevelGenerator.h"
#include "Scripts/LevelMode.h"
#include "Scripts/LoadScene.h"
#include "Scripts/SaveGameManager.h"
#include "Scripts/Ui/GameDonePanel.h"
#include "Scripts/Ui/GameOverPanel.h"
#include "Scripts/Ui/IngamePanel.h"
#include "Scripts/Ui/LootOverlay.h"
#include "Scripts/Ui/MainPanel.h"
#include "Scripts/Ui/PauseOverlay.h"
#include "Velnor/Base/CentralBus.h"
#include "Velnor/Base/Ui/UiManager.h"

using Velnor::Base::CentralBus;
using Velnor::Zandor::Dice;
namespace Events = Velnor::Events;
namespace Ui = Velnor::Zandor::Ui;

namespace {

constexpr const char* kDiceShown = "the dice come up";

// Room kept in every line of the ring, enough for the longest line a level tells.
constexpr std::size_t kLineRoom = 96;
// Characters of a printed line's game time, padded on the left: "[   1.25] ".
constexpr std::size_t kStampRoom = 10;

// The number a player reads off a die once its roll settles: the pips on the face turned to the camera.
// The dice area faces the camera that shows it, so that is the face on the die's near side (-Z) after the
// model's quarter turns; a roll turns the die whole turns only.
int FaceShown(const Dice& die) {
    if (!die.model)
        return 0;
    int pips = 0;
    for (const Engine::Transform* pip : die.model->Children()) {
        const glm::vec3 at = die.model->LocalRotation() * pip->LocalPosition();
        pips += -at.z > std::abs(at.x) && -at.z > std::abs(at.y);
    }
    return pips;
}

// How the roll moves the die ("RollType" of its animator): a spin about its up axis or a tumble over.
const char* RollMove(const Dice& die) {
    const Engine::Animator* animator = die.GetComponent<Engine::Animator>();
    return animator && animator->GetInteger("RollType") == 1 ? "it tumbles" : "it spins";
}

}  // namespace

// Singletons log an error when asked before they exist (the loading scene), so they are looked up quietly.
template <class T>
T* Story::Cached(Engine::Ref<T>& ref) {
    if (T* live = ref.Get())
        return live;
    ref = Engine::FindFirst<T>();
    return ref.Get();
}

// The manager keeps the first overlay of a class for as long as it lives, so a live one found stays the
// answer, and one not found stays unfound until the manager has another class: a search of its list
// compares type names.
template <class T>
bool Story::OverlayShown(const Velnor::Base::Ui::UiManager& manager, SeenOverlay<T>& seen) {
    const T* live = seen.overlay.Get();
    if (!live && (seen.lookedIn != manager.Id() || seen.lookedAmong != manager.OverlayClassCount())) {
        seen.overlay = manager.GetOverlay<T>();
        seen.lookedIn = manager.Id();
        seen.lookedAmong = manager.OverlayClassCount();
        live = seen.overlay.Get();
    }
    return live && live->sceneObject().ActiveSelf();
}

Story::Story(std::FILE* out)
    : out(out),
      lines(KeptLines),
      connections{CentralBus::Connect(Engine::Bind<&Story::OnShowDice>(*this), 0),
                  CentralBus::Connect(Engine::Bind<&Story::OnWaitForTap>(*this), 0),
                  CentralBus::Connect(Engine::Bind<&Story::OnWaitForLoot>(*this), 0),
                  CentralBus::Connect(Engine::Bind<&Story::OnDiceCharged>(*this), 0),
                  CentralBus::Connect(Engine::Bind<&Story::OnDiceUsed>(*this), 0),
                  CentralBus::Connect(Engine::Bind<&Story::OnShowOutline>(*this), 0),
                  CentralBus::Connect(Engine::Bind<&Story::OnRemoveGun>(*this), 0)} {
    for (std::string& line : lines)
        line.reserve(kLineRoom);
    formatted.reserve(kLineRoom);
    printed.reserve(kStampRoom + kLineRoom + 1);
    dieName.reserve(kLineRoom);
    chargedName.reserve(kLineRoom);
}

std::vector<std::string> Story::Lines() const {
    const std::uint64_t kept = std::min<std::uint64_t>(linesTold, KeptLines);
    std::vector<std::string> told;
    told.reserve(kept);
    for (std::uint64_t line = linesTold - kept; line < linesTold; ++line)
        told.push_back(lines[line % KeptLines]);
    return told;
}

const std::string& Story::LastLine() const {
    static const std::string none;
    return linesTold == 0 ? none : lines[(linesTold - 1) % KeptLines];
}

void Story::Tell(std::string_view text) {
    lines[linesTold % KeptLines].assign(text);
    ++linesTold;
    if (out)
        Print(text);
}

// "[%7.2f] text\n", put together in a kept buffer and written at once: fmt's fixed notation rounds as
// printf does, at a fraction of a formatted print's cost, also where the standard library has no
// floating-point to_chars (the browser build's).
void Story::Print(std::string_view text) {
    printed.clear();
    fmt::format_to(std::back_inserter(printed), "[{:7.2f}] ", Engine::Runtime::Current().GameTime());
    printed.append(text);
    printed.push_back('\n');
    std::fwrite(printed.data(), 1, printed.size(), out);
}

template <class... Args>
void Story::TellFormatted(fmt::format_string<Args...> format, Args&&... args) {
    formatted.clear();
    fmt::format_to(std::back_inserter(formatted), format, std::forward<Args>(args)...);
    Tell(formatted);
}

const std::string& Story::DieName(const Dice& die) {
    const std::string& name = die.sceneObject().Name();
    constexpr std::string_view suffix = "Dice";
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) {
        dieName.assign(name);
        return dieName;
    }
    dieName.assign("the ");
    for (const char letter : std::string_view(name).substr(0, name.size() - suffix.size()))
        dieName.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
    dieName.append(" die");
    return dieName;
}

void Story::Observe() {
    if (!mainLoaded) {
        if (Engine::Runtime::Current().ActiveScene().Name() != "Main") {
            ObserveLoading();
            return;
        }
        mainLoaded = true;
        Tell("game loaded");
    }
    // Resolved once: nothing but the story runs between its looks.
    const Velnor::Base::Ui::UiManager* manager = Cached(ui);
    ObservePause(manager);
    ObserveLevel();
    ObserveDice();
    ObserveEnemies();
    ObservePanels(manager);
}

void Story::ObserveLoading() {
    if (!contentProblem.empty())
        return;
    for (const LoadScene* loading : Engine::FindAll<LoadScene>()) {
        if (!loading->Problem().empty()) {
            contentProblem = loading->Problem();
            Tell("content problem: " + contentProblem);
        }
    }
}

// Before the level: a restart from the pause overlay resumes, then builds the level again.
void Story::ObservePause(const Velnor::Base::Ui::UiManager* manager) {
    const bool paused = manager && OverlayShown(*manager, pauseOverlay);
    if (paused != pauseShown)
        Tell(paused ? "paused" : "resumed");
    pauseShown = paused;
}

void Story::ObserveLevel() {
    const LevelMode* levelMode = Cached(mode);
    if (!levelMode)
        return;
    const Engine::Ref<Velnor::Zandor::Level>& current = levelMode->CurrentLevel();
    // The ids first: a look-up costs more than a compare, and the level rarely changes.
    if (current.Id() == level.Id() || !current)
        return;
    level = current;
    if (!roomForLevels)
        MakeRoomForLevels(*levelMode);
    dice.clear();
    current->sceneObject().GetComponentsInChildren(foundDice, true);
    for (Dice* die : foundDice)
        dice.push_back({die, die->CurrentState(), die->sceneObject().ActiveInHierarchy()});
    enemies.clear();
    current->sceneObject().GetComponentsInChildren(foundEnemies, true);
    for (Velnor::Zandor::EnemyHit* enemy : foundEnemies)
        enemies.push_back({enemy, enemy->Health(), enemy->HasFallen(), ""});
    for (std::size_t i = 0; i < enemies.size(); ++i)
        enemies[i].name = enemies.size() == 1 ? "the enemy" : fmt::format("enemy {}", i + 1);
    const SaveGameManager* saves = Cached(save);
    levelNumber = saves ? saves->Level() : 0;
    if (firstLevel == 0)
        firstLevel = levelNumber;
    TellFormatted("level {} started", levelNumber);
}

// Each object of a level holds one die or enemy at most: with room for the largest level the game builds,
// looking at a new level asks the heap for no list.
void Story::MakeRoomForLevels(const LevelMode& levelMode) {
    roomForLevels = true;
    std::size_t objects = 0;
    if (const LevelGenerator* generator = levelMode.levelGenerator.Get()) {
        for (const Engine::Template<Velnor::Zandor::Level>& levelTemplate : generator->levels) {
            if (levelTemplate)
                objects = std::max(objects, levelTemplate.Content()->ObjectCount());
        }
    }
    dice.reserve(objects);
    foundDice.reserve(objects);
    enemies.reserve(objects);
    foundEnemies.reserve(objects);
}

void Story::ObserveDice() {
    for (SeenDice& seen : dice) {
        const Dice* die = seen.dice.Get();
        if (!die)
            continue;
        const bool active = die->sceneObject().ActiveInHierarchy();
        if (active && !seen.active)
            TellFormatted("you won {}", DieName(*die));
        seen.active = active;
        const Dice::State state = die->CurrentState();
        if (state == Dice::State::Rolled && seen.state != Dice::State::Rolled)
            TellFormatted("rolled {}: {} ({})", DieName(*die), FaceShown(*die), RollMove(*die));
        seen.state = state;
    }
}

void Story::ObserveEnemies() {
    for (SeenEnemy& seen : enemies) {
        const Velnor::Zandor::EnemyHit* enemy = seen.enemy.Get();
        if (!enemy)
            continue;
        if (enemy->Health() != seen.health)
            TellFormatted("hit! {} has {} health left", seen.name, enemy->Health());
        if (enemy->HasFallen() && !seen.fallen)
            TellFormatted("{} falls", seen.name);
        seen.health = enemy->Health();
        seen.fallen = enemy->HasFallen();
    }
}

void Story::ObservePanels(const Velnor::Base::Ui::UiManager* manager) {
    if (manager) {
        const Engine::Ref<Velnor::Base::Ui::BasePanel> current = manager->GetCurrentPanel();
        if (current.Id() != panel && current) {
            panel = current.Id();
            TellPanel(*current);
        }
        const bool loot = OverlayShown(*manager, lootOverlay);
        if (loot != lootShown)
            Tell(loot ? "loot! claim it" : "loot claimed");
        lootShown = loot;
    }
    if (const SaveGameManager* saves = Cached(save); saves && saves->Coins() != coins) {
        if (coins >= 0)
            TellFormatted("you have {} coins", saves->Coins());
        coins = saves->Coins();
    }
}

// A won level's coins are added as its done panel shows: the line tells both.
void Story::TellPanel(const Velnor::Base::Ui::BasePanel& shown) {
    const SaveGameManager* saves = Cached(save);
    if (typeid(shown) == typeid(Ui::MainPanel)) {
        TellFormatted("menu: tap to play level {}", saves ? saves->Level() : levelNumber);
    } else if (typeid(shown) == typeid(Ui::IngamePanel)) {
        TellFormatted("playing level {}", levelNumber);
    } else if (typeid(shown) == typeid(Ui::GameOverPanel)) {
        TellFormatted("game over: level {} is lost, tap to retry", levelNumber);
    } else if (typeid(shown) == typeid(Ui::GameDonePanel)) {
        ++levelsDone;
        const std::int32_t total = saves ? saves->Coins() : 0;
        TellFormatted("level {} done: +{} coins, {} in all", levelNumber, total - std::max(coins, 0), total);
        coins = total;
    } else {
        TellFormatted("panel shown: {}", shown.sceneObject().Name());
    }
}

bool Story::ReportSave() {
    if (const SaveGameManager* saves = Cached(save); saves && saves->LastSaveFailed()) {
        TellFormatted("save failed: level {}, coins {} could not be written (see the error above)",
                      saves->Level(), saves->Coins());
        return false;
    }
    const std::filesystem::path path = Engine::SaveStore::Directory() / "savegame.json";
    std::ifstream file(path);
    const nlohmann::json saved = nlohmann::json::parse(file, nullptr, false);
    if (saved.is_discarded() || !saved.is_object()) {
        TellFormatted("progress not saved: {} cannot be read", path.string());
        return true;
    }
    TellFormatted("progress saved: level {}, {} coins",
                  saved.value(nlohmann::json::json_pointer("/SaveData100/level"), 0),
                  saved.value("Coins", 0));
    return true;
}

// A timeline calls for the dice again to hold until one is used; that shows nothing new.
void Story::OnShowDice(Events::TimelineShowDice&) {
    if (LastLine() != kDiceShown)
        Tell(kDiceShown);
}

void Story::OnWaitForTap(Events::TimelineWaitForTap&) {
    Tell("tap to go on");
}

void Story::OnWaitForLoot(Events::TimelineWaitForLoot& e) {
    TellFormatted("loot crate {} lights up: tap to open it", e.lootIndex + 1);
}

void Story::OnDiceCharged(Events::DiceCharged& e) {
    chargedName.assign(e.dice ? std::string_view(DieName(*e.dice)) : std::string_view("a die"));
    TellFormatted("charged {}", chargedName);
}

void Story::OnDiceUsed(Events::DiceUsed&) {
    TellFormatted("used {}", chargedName);
}

void Story::OnShowOutline(Events::Enemy01ShowOutline&) {
    Tell(enemies.size() > 1 ? "the enemies are marked as your targets"
                            : "the enemy is marked as your target");
}

void Story::OnRemoveGun(Events::Enemy01RemoveGun&) {
    Tell(enemies.size() > 1 ? "the enemies drop their guns" : "the enemy drops its gun");
}
