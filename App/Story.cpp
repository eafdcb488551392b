#include "App/Story.h"

#include <fstream>
#include <typeinfo>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/Events/DiceCharged.h"
#include "Scripts/Events/DiceUsed.h"
#include "Scripts/Events/Enemy01RemoveGun.h"
#include "Scripts/Events/Enemy01ShowOutline.h"
#include "Scripts/Events/TimelineShowDice.h"
#include "Scripts/Events/TimelineWaitForLoot.h"
#include "Scripts/Events/TimelineWaitForTap.h"
#include "Scripts/LevelMode.h"
#include "Scripts/LoadScene.h"
#include "Scripts/SaveGameManager.h"
#include "Scripts/Ui/GameDonePanel.h"
#include "Scripts/Ui/GameOverPanel.h"
#include "Scripts/Ui/LootOverlay.h"
#include "Scripts/Velnor/Base/Runtime/CentralBus.h"
#include "Scripts/Velnor/Base/Runtime/Ui/UiManager.h"

using Velnor::Base::CentralBus;
using Velnor::Zandor::Dice;
namespace Events = Velnor::Events;

// Singletons log an error when asked before they exist (the loading scene), so they are looked up quietly.
template <class T>
T* Story::Cached(Engine::Ref<T>& ref) {
    if (!ref) {
        const std::vector<T*> found = Engine::FindAll<T>();
        ref = found.empty() ? nullptr : found.front();
    }
    return ref.Get();
}

Story::Story(std::FILE* out)
    : out(out),
      connections{CentralBus::Connect(Engine::Bind<&Story::OnShowDice>(*this), 0),
                  CentralBus::Connect(Engine::Bind<&Story::OnWaitForTap>(*this), 0),
                  CentralBus::Connect(Engine::Bind<&Story::OnWaitForLoot>(*this), 0),
                  CentralBus::Connect(Engine::Bind<&Story::OnDiceCharged>(*this), 0),
                  CentralBus::Connect(Engine::Bind<&Story::OnDiceUsed>(*this), 0),
                  CentralBus::Connect(Engine::Bind<&Story::OnShowOutline>(*this), 0),
                  CentralBus::Connect(Engine::Bind<&Story::OnRemoveGun>(*this), 0)} {}

const std::string& Story::LastLine() const {
    static const std::string none;
    return lines.empty() ? none : lines.back();
}

void Story::Tell(const std::string& text) {
    if (lines.size() == KeptLines)
        lines.pop_front();
    lines.push_back(text);
    ++linesTold;
    if (out)
        std::fprintf(out, "[%7.2f] %s\n", Engine::Runtime::Current().GameTime(), text.c_str());
}

void Story::Observe() {
    if (!mainLoaded) {
        if (Engine::Runtime::Current().ActiveScene().Name() != "Main") {
            ObserveLoading();
            return;
        }
        mainLoaded = true;
        Tell("scene Main loaded");
    }
    ObserveLevel();
    ObserveDice();
    ObserveEnemies();
    ObservePanels();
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

void Story::ObserveLevel() {
    const LevelMode* levelMode = Cached(mode);
    if (!levelMode)
        return;
    const Engine::Ref<Velnor::Zandor::Level>& current = levelMode->CurrentLevel();
    if (!current || current.Id() == level.Id())
        return;
    level = current;
    dice.clear();
    for (Dice* die : current->GetComponentsInChildren<Dice>(true))
        dice.push_back({die, die->CurrentState(), die->sceneObject().ActiveInHierarchy()});
    enemies.clear();
    for (Velnor::Zandor::EnemyHit* enemy : current->GetComponentsInChildren<Velnor::Zandor::EnemyHit>(true))
        enemies.push_back({enemy, enemy->Health(), enemy->HasFallen()});
    const SaveGameManager* saves = Cached(save);
    const std::int32_t number = saves ? saves->Level() : 0;
    if (firstLevel == 0)
        firstLevel = number;
    Tell(fmt::format("level {} started", number));
}

void Story::ObserveDice() {
    for (SeenDice& seen : dice) {
        const Dice* die = seen.dice.Get();
        if (!die)
            continue;
        const bool active = die->sceneObject().ActiveInHierarchy();
        if (active && !seen.active)
            Tell(fmt::format("die received: {}", die->sceneObject().Name()));
        seen.active = active;
        const Dice::State state = die->CurrentState();
        if (state == Dice::State::Rolled && seen.state != Dice::State::Rolled) {
            const Engine::Animator* animator = die->GetComponent<Engine::Animator>();
            Tell(fmt::format("die rolled: {} (roll type {})", die->sceneObject().Name(),
                             animator ? animator->GetInteger("RollType") : -1));
        }
        seen.state = state;
    }
}

void Story::ObserveEnemies() {
    for (SeenEnemy& seen : enemies) {
        const Velnor::Zandor::EnemyHit* enemy = seen.enemy.Get();
        if (!enemy)
            continue;
        if (enemy->Health() != seen.health)
            Tell(fmt::format("enemy hit: {}, health {}", enemy->sceneObject().Name(), enemy->Health()));
        if (enemy->HasFallen() && !seen.fallen)
            Tell(fmt::format("enemy falls: {}", enemy->sceneObject().Name()));
        seen.health = enemy->Health();
        seen.fallen = enemy->HasFallen();
    }
}

void Story::ObservePanels() {
    if (const Velnor::Base::Ui::UiManager* manager = Cached(ui)) {
        const Engine::Ref<Velnor::Base::Ui::BasePanel> current = manager->GetCurrentPanel();
        if (current && current.Id() != panel) {
            panel = current.Id();
            Tell(fmt::format("panel shown: {}", current->sceneObject().Name()));
            const Velnor::Base::Ui::BasePanel& shown = *current;
            if (typeid(shown) == typeid(Velnor::Zandor::Ui::GameOverPanel)) {
                Tell("game over");
            } else if (typeid(shown) == typeid(Velnor::Zandor::Ui::GameDonePanel)) {
                ++levelsDone;
                Tell("level done");
            }
        }
        const bool loot = manager->IsOverlayActive<Velnor::Zandor::Ui::LootOverlay>();
        if (loot != lootShown)
            Tell(loot ? "loot overlay shown" : "loot claimed");
        lootShown = loot;
    }
    if (const SaveGameManager* saves = Cached(save); saves && saves->Coins() != coins) {
        if (coins >= 0)
            Tell(fmt::format("coins counted: {}", saves->Coins()));
        coins = saves->Coins();
    }
}

bool Story::ReportSave() {
    if (const SaveGameManager* saves = Cached(save); saves && saves->LastSaveFailed()) {
        Tell(fmt::format("save failed: level {}, coins {} could not be written (see the error above)",
                         saves->Level(), saves->Coins()));
        return false;
    }
    const std::filesystem::path path = Engine::SaveStore::Directory() / "savegame.json";
    std::ifstream file(path);
    const nlohmann::json saved = nlohmann::json::parse(file, nullptr, false);
    if (saved.is_discarded() || !saved.is_object()) {
        Tell(fmt::format("save not written: {} cannot be read", path.string()));
        return true;
    }
    Tell(fmt::format("save written: level {}, coins {}",
                     saved.value(nlohmann::json::json_pointer("/SaveData100/level"), 0),
                     saved.value("Coins", 0)));
    return true;
}

// A timeline calls for the dice again to hold until one is used; that shows nothing new.
void Story::OnShowDice(Events::TimelineShowDice&) {
    if (LastLine() != "dice shown")
        Tell("dice shown");
}

void Story::OnWaitForTap(Events::TimelineWaitForTap&) {
    Tell("waiting for a tap");
}

void Story::OnWaitForLoot(Events::TimelineWaitForLoot& e) {
    Tell(fmt::format("loot offered: point {}", e.lootIndex));
}

void Story::OnDiceCharged(Events::DiceCharged& e) {
    chargedName = e.dice ? e.dice->sceneObject().Name() : "?";
    Tell(fmt::format("die charged: {}", chargedName));
}

void Story::OnDiceUsed(Events::DiceUsed&) {
    Tell(fmt::format("die used: {}", chargedName));
}

void Story::OnShowOutline(Events::Enemy01ShowOutline&) {
    Tell("enemy outlined");
}

void Story::OnRemoveGun(Events::Enemy01RemoveGun&) {
    Tell("enemy drops its gun");
}
