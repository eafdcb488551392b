#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/ScreenSelector.h"
#include "Engine/Input/Selectable.h"
#include "Engine/Physics/BoxCollider.h"
#include "Scripts/Dice.h"
#include "Scripts/DiceArea.h"
#include "Scripts/ZandorLayer.h"
#include "Velnor/Base/CentralBus.h"

namespace Testing {

constexpr float kGameFrame = 1.0f / 60.0f;

// The triggers a die or the dice area sets, in the order TakeTriggers reports them.
inline const std::vector<std::string>& DiceTriggers() {
    static const std::vector<std::string> names{"Ready", "Roll",      "Charge",    "Use",
                                                "Exit",  "EnterLeft", "EnterRight"};
    return names;
}

// A Runtime with the game's classes registered, so that the central bus exists.
class GameTest : public ::testing::Test {
protected:
    GameTest() : runtime(Registered()) {}

    static Engine::RuntimeSettings Registered() {
        Velnor::Zandor::RegisterLayer();
        return {};
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Tick(kGameFrame);
    }

    // Counts the deliveries of one event type, for as long as the test runs.
    template <class TEvent>
    int& Count() {
        int& count = counters.emplace_back(0);
        Velnor::Base::CentralBus::Subscribe<TEvent>([&count](TEvent&) { ++count; }, 0);
        return count;
    }

    // A state machine with only the parameters of the dice and the dice area; with no states nothing
    // consumes a trigger, so a test reads what was set. "Active" starts true so that clearing it shows.
    Engine::AnimatorController& DiceController() {
        if (controller)
            return *controller;
        controller = &runtime.CreateAsset<Engine::AnimatorController>("DiceController");
        for (const std::string& name : DiceTriggers())
            controller->AddParameter(Parameter(name, Engine::AnimatorParameterType::Trigger));
        controller->AddParameter(Parameter("RollType", Engine::AnimatorParameterType::Int));
        Engine::AnimatorParameter active = Parameter("Active", Engine::AnimatorParameterType::Bool);
        active.defaultBool = true;
        controller->AddParameter(active);
        return *controller;
    }

    // The names of the triggers set on the animator since the last call, in DiceTriggers order.
    static std::vector<std::string> TakeTriggers(Engine::Animator& animator) {
        std::vector<std::string> set;
        for (const std::string& name : DiceTriggers()) {
            if (animator.GetTrigger(name)) {
                set.push_back(name);
                animator.ResetTrigger(name);
            }
        }
        return set;
    }

    // A die as the levels author it: an animator, a selectable and a collider on its own object, a model
    // and a hint label below it. Active unless told otherwise.
    Velnor::Zandor::Dice& MakeDice(const std::string& name, Engine::Transform* parent = nullptr,
                                   glm::vec3 position = glm::vec3(0.0f), bool active = true) {
        Engine::SceneObject& object = runtime.CreateObject(name, parent, false);
        object.transform().SetLocalPosition(position);
        Engine::SceneObject& model = runtime.CreateObject(name + "Model", &object.transform());
        Engine::SceneObject& hint = runtime.CreateObject(name + "RollTxt", &object.transform(), false);
        object.AddComponent<Engine::Animator>().SetController(&DiceController());
        object.AddComponent<Engine::Selectable>();
        object.AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
        auto& dice = object.AddComponent<Velnor::Zandor::Dice>();
        dice.model = model.transform();
        dice.rollTxt = hint;
        object.SetActive(active);
        return dice;
    }

    static void Tap(Velnor::Zandor::Dice& dice) { dice.GetComponent<Engine::Selectable>()->Select(); }
    static Engine::Animator& AnimatorOf(const Engine::Component& component) {
        return *component.GetComponent<Engine::Animator>();
    }

    // A dice area with its three dice side by side (knife at x -2, pistol 0, rifle 2), all authored active;
    // the area hides the pistol and rifle dice before its first frame.
    struct Area {
        Velnor::Zandor::DiceArea* area;
        Velnor::Zandor::Dice* knife;
        Velnor::Zandor::Dice* pistol;
        Velnor::Zandor::Dice* rifle;
    };
    Area MakeDiceArea() {
        Engine::SceneObject& object = runtime.CreateObject("DiceArea", nullptr, false);
        Engine::SceneObject& content = runtime.CreateObject("Content", &object.transform());
        Area made{};
        made.knife = &MakeDice("Knife", &content.transform(), {-2, 0, 0});
        made.pistol = &MakeDice("Pistol", &content.transform(), {0, 0, 0});
        made.rifle = &MakeDice("Rifle", &content.transform(), {2, 0, 0});
        object.AddComponent<Engine::Animator>().SetController(&DiceController());
        object.AddComponent<Engine::ScreenSelector>();
        made.area = &object.AddComponent<Velnor::Zandor::DiceArea>();
        made.area->content = content.transform();
        made.area->knifeDice = made.knife;
        made.area->pistolDice = made.pistol;
        made.area->rifleDice = made.rifle;
        object.SetActive(true);
        return made;
    }

    std::deque<int> counters;  // stable addresses for the counting listeners; outlives the bus
    Engine::Runtime runtime;

private:
    static Engine::AnimatorParameter Parameter(std::string name, Engine::AnimatorParameterType type) {
        Engine::AnimatorParameter parameter;
        parameter.name = std::move(name);
        parameter.type = type;
        return parameter;
    }

    Engine::AnimatorController* controller = nullptr;
};

}  // namespace Testing
