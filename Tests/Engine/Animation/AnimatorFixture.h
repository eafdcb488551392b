/*
 * Supplies the common ground for animator tests: short builders for parameters, states,
 * transitions, conditions and clips, a component that records the calls clip events make, and a
 * fixture with a runtime. A test fills the fixture's controller first, then calls Start to attach
 * it to the object and activate it, and then advances time with Tick.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationTypes.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/EngineTypes.h"

namespace Testing {

// What clip events call: records each call.
class Listener : public Engine::Component {
public:
    std::vector<std::string> calls;

    void Hit() { calls.push_back("Hit"); }
    void Say(std::string text) { calls.push_back("Say " + text); }
    void Count(std::int32_t n) { calls.push_back("Count " + std::to_string(n)); }
    void Quiet() {}
    // Records the call before switching the object off, which happens while the animator is still
    // in the middle of its step.
    void Stop() {
        calls.push_back("Stop");
        sceneObject().SetActive(false);
    }

    // Clip events find methods by these strings, so a method left out here cannot be called from a
    // clip.
    static void Describe(Engine::TypeBuilder<Listener>& type) {
        type.Name("Testing::Listener")
            .Method<&Listener::Hit>("Hit")
            .Method<&Listener::Say>("Say")
            .Method<&Listener::Count>("Count")
            .Method<&Listener::Quiet>("Quiet")
            .Method<&Listener::Stop>("Stop");
    }
};

inline Engine::AnimatorParameter Parameter(std::string name, Engine::AnimatorParameterType type) {
    Engine::AnimatorParameter parameter;
    parameter.name = std::move(name);
    parameter.type = type;
    return parameter;
}

inline Engine::AnimatorState State(std::string name, std::string clip = {}, bool loop = false) {
    Engine::AnimatorState state;
    state.name = std::move(name);
    state.clip = std::move(clip);
    state.loop = loop;
    return state;
}

inline Engine::AnimatorTransition Transition(std::string from, std::string to,
                                             std::vector<Engine::AnimatorCondition> conditions) {
    Engine::AnimatorTransition transition;
    // An empty source name stands for any state. This has to be read before the next line moves
    // the string away.
    transition.fromAnyState = from.empty();
    transition.from = std::move(from);
    transition.to = std::move(to);
    transition.conditions = std::move(conditions);
    return transition;
}

inline Engine::AnimatorCondition When(
    std::string parameter, Engine::AnimatorConditionMode mode = Engine::AnimatorConditionMode::True,
    float threshold = 0.0f) {
    return Engine::AnimatorCondition{std::move(parameter), mode, threshold};
}

// A clip of `length` seconds with one linear curve from `from` to `to`.
inline Engine::AnimationClip Clip(std::string name, std::string path, std::string property,
                                  std::string channel, float length, float from, float to) {
    Engine::AnimationClip clip;
    clip.name = std::move(name);
    clip.length = length;
    // The arguments are start time, start value, end time and end value: a length of 1 from 0 to 2
    // gives 0.5 at 0.25 s.
    clip.curves.push_back({std::move(path), std::move(property), std::move(channel),
                           Engine::Curve::Linear(0.0f, from, length, to)});
    return clip;
}

// A Runtime with the engine's and the animation types registered, and an animator on an object "Die".
class AnimatorTest : public ::testing::Test {
protected:
    // A quarter is exact in binary, so four frames add up to exactly 1 and tests can land right on
    // a key or an exit time.
    static constexpr float Frame = 0.25f;

    // Member initializers run before this body, so the controller and the object already exist
    // here. Registration still precedes the first AddComponent, which comes in Start or in the
    // test.
    AnimatorTest() {
        Engine::RegisterEngineTypes();
        Engine::RegisterAnimationTypes();
        Engine::TypeRegistry::Register<Listener>();
    }

    // Adds the animator to `die` (inactive until then) and activates the object.
    Engine::Animator& Start(Engine::AnimatorController& controller) {
        Engine::Animator& animator = die.AddComponent<Engine::Animator>();
        animator.SetController(&controller);
        die.SetActive(true);
        return animator;
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            runtime.Tick(Frame);
    }

    // Must stay the first of these members: the two references below are initialized by calls on
    // it.
    Engine::Runtime runtime;
    Engine::AnimatorController& controller = runtime.CreateAsset<Engine::AnimatorController>("Dice");
    Engine::SceneObject& die = runtime.CreateObject("Die", nullptr, false);
};

}  // namespace Testing
