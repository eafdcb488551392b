/*
 * Decides each frame which tap lesson fits the state of the dice, then shows its text and places
 * the arrow. OnFrame asks Lesson for the text and the die to point at; Lesson finds the dice
 * through CurrentDiceArea, which keeps its references between frames. Once a die has been used,
 * Learnt sets the taught flag and saves it, and from then on no lesson is looked for.
 */
#include "Scripts/Ui/TapHint.h"

#include <algorithm>
#include <string_view>

#include "Engine/Cameras/Camera.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/App.h"
#include "Engine/Core/Objects.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Save/SaveStore.h"
#include "Engine/Ui/Canvas.h"
#include "Scripts/Level.h"
#include "Scripts/LevelMode.h"
#include "Scripts/SaveGameManager.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace Velnor::Zandor::Ui {
namespace {

// These views cover whole string literals, so data() is null-terminated and stays valid after
// Lesson returns it.
constexpr std::string_view kRoll = "Tap the die to roll it";
constexpr std::string_view kCharge = "Tap it again to charge it";
constexpr std::string_view kUse = "Tap anywhere to use it";

}  // namespace

void TapHint::Describe(Engine::TypeBuilder<TapHint>& type) {
    type.Field<&TapHint::hint>("hint")
        .Field<&TapHint::text>("text")
        .Field<&TapHint::arrow>("arrow")
        .Field<&TapHint::arrowOffset>("arrowOffset");
}

// A lesson's frames allocate nothing: the label has room for the longest lesson (and the save manager made
// room for the key that records it was learnt).
void TapHint::OnStart() {
    // Without a store the flag stays false and the lessons are shown.
    if (const Engine::SaveStore* store = SaveGameManager::Store())
        taught = store->Load(TaughtTag, false);
    text->ReserveText(std::max({kRoll.size(), kCharge.size(), kUse.size()}));
}

void TapHint::OnFrame() {
    Dice* dice = nullptr;
    const char* lesson = taught ? nullptr : Lesson(dice);
    hint->SetActive(lesson != nullptr);
    if (!lesson)
        return;
    // The text is set only when the lesson changes, not every frame.
    if (text->Text() != lesson)
        text->SetText(lesson);
    arrow->sceneObject().SetActive(dice != nullptr);
    if (dice)
        PointAt(*dice);
}

// The checks run from the latest step to the earliest: a used die ends the teaching, a charged one
// asks for its use, and only then are rolled and ready dice considered.
const char* TapHint::Lesson(Dice*& pointAt) {
    pointAt = nullptr;
    // On any level but 1 the dice area is not even looked up.
    DiceArea* area = SaveGameManager::Instance()->Level() == 1 ? CurrentDiceArea() : nullptr;
    if (!area)
        return nullptr;
    const Engine::Ref<Dice> all[] = {area->knifeDice, area->pistolDice, area->rifleDice};
    for (const Engine::Ref<Dice>& dice : all) {
        if (dice && dice->HasBeenUsed()) {
            Learnt();
            return nullptr;
        }
    }
    if (area->KnifeUses() > 0) {
        Learnt();
        return nullptr;
    }
    // Tested before IsActive, so this lesson shows even when the area is inactive; pointAt is
    // still null, which hides the arrow.
    if (area->HasChargedDice())
        return kUse.data();
    if (!area->IsActive())
        return nullptr;
    // The first die in the order knife, pistol, rifle that is Rolled or Ready wins; a die in
    // another state is passed over.
    for (const Engine::Ref<Dice>& dice : all) {
        if (!dice || !dice->sceneObject().ActiveInHierarchy())
            continue;
        pointAt = dice.Get();
        if (dice->CurrentState() == Dice::State::Rolled)
            return kCharge.data();
        if (dice->CurrentState() == Dice::State::Ready)
            return kRoll.data();
    }
    // The loop may have left a passed-over die here, and no lesson goes with it.
    pointAt = nullptr;
    return nullptr;
}

// Looked up again only once gone (a level built anew): a search of the scene every frame costs too much.
DiceArea* TapHint::CurrentDiceArea() {
    if (area)
        return area.Get();
    if (!mode)
        mode = Engine::FindFirst<LevelMode>();
    const Level* level = mode ? mode->CurrentLevel().Get() : nullptr;
    area = level ? level->GetComponentInChildren<DiceArea>(true) : nullptr;
    return area.Get();
}

// Beside the point a tap on the die would hit; the die moves as it rolls, and the arrow with it.
void TapHint::PointAt(const Dice& dice) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return;
    // The collider's centre is in its own local space, hence the transform; a die without a
    // collider is pointed at by its position.
    const Engine::Collider* collider = dice.GetComponentInChildren<Engine::Collider>();
    const glm::vec3 centre =
        collider ? collider->transform().TransformPoint(collider->Center()) : dice.transform().Position();
    glm::vec3 screen = camera->WorldToScreenPoint(centre);
    // Both axes scale with the screen height, so the distance does not depend on the aspect ratio:
    // -0.12 on a screen 1000 pixels high is 120 pixels to the left.
    const glm::vec2 offset = arrowOffset * static_cast<float>(Engine::App::ScreenSize().y);
    screen.x += offset.x;
    screen.y += offset.y;
    const Engine::Ref<Velnor::Base::Ui::UiManager> ui = Velnor::Base::Ui::UiManager::Instance();
    // The main camera gave the screen point, but the arrow belongs to the canvas: the UI camera
    // turns the point back into a world position at the canvas plane's distance.
    arrow->SetPosition(ui->Camera()->ScreenToWorldPoint(screen.x, screen.y, ui->Canvas()->PlaneDistance()));
}

// Without a store the lesson counts as learnt only for the life of this component.
void TapHint::Learnt() {
    taught = true;
    if (Engine::SaveStore* store = SaveGameManager::Store())
        store->Save(TaughtTag, true);
}

}  // namespace Velnor::Zandor::Ui
