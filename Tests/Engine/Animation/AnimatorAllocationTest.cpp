#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "AnimatorFixture.h"
#include "Engine/Animation/Animator.h"
#include "Support/AllocationCounter.h"

using Testing::AnimatorTest;

TEST_F(AnimatorTest, SteadyStateFramesDoNotAllocate) {
    using Type = Engine::AnimatorParameterType;
    controller.AddParameter(Testing::Parameter("Flip", Type::Trigger));
    Engine::AnimationClip up = Testing::Clip("Up", "", "localPosition", "y", 1.0f, 0.0f, 1.0f);
    Engine::AnimationEvent quiet;
    quiet.time = 0.5f;
    quiet.method = "Quiet";
    up.events = {quiet};
    controller.AddClip(up);
    controller.AddClip(Testing::Clip("Down", "", "localEulerAngles", "z", 1.0f, 0.0f, 90.0f));
    controller.AddState(Testing::State("Up", "Up", true));
    controller.AddState(Testing::State("Down", "Down", true));
    for (const auto& [from, to] : {std::pair{"Up", "Down"}, std::pair{"Down", "Up"}}) {
        auto transition = Testing::Transition(from, to, {Testing::When("Flip")});
        transition.duration = 0.5f;
        controller.AddTransition(transition);
    }
    std::vector<Engine::Animator*> animators;
    for (int i = 0; i < 20; ++i) {
        auto& object = runtime.CreateObject("Animated", nullptr, false);
        object.AddComponent<Testing::Listener>();
        auto& animator = object.AddComponent<Engine::Animator>();
        animator.SetController(&controller);
        object.SetActive(true);
        animators.push_back(&animator);
    }
    const std::int32_t flip = Engine::Animator::ParameterId("Flip");
    auto frame = [&](int index) {
        if (index % 6 == 0) {
            for (Engine::Animator* animator : animators)
                animator->SetTrigger(flip);
        }
        Tick();
    };
    for (int i = 0; i < 12; ++i)
        frame(i);

    Testing::AllocationCounter counter;
    for (int i = 0; i < 60; ++i)
        frame(i);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_FALSE(animators.front()->CurrentStateName().empty());
}

// As a level built again from its template: the new animator's parameter values and targets take the
// storage the destroyed one left.
TEST_F(AnimatorTest, AnAnimatorMadeAgainAfterOneWasDestroyedBindsWithoutAllocating) {
    controller.AddParameter(Testing::Parameter("Speed", Engine::AnimatorParameterType::Float));
    controller.AddClip(Testing::Clip("Up", "", "localPosition", "y", 1.0f, 0.0f, 1.0f));
    controller.AddState(Testing::State("Up", "Up", true));
    auto start = [&] {
        Engine::SceneObject& object = runtime.CreateObject("Animated", nullptr, false);
        object.AddComponent<Engine::Animator>().SetController(&controller);
        object.SetActive(true);
        Tick();
        return &object;
    };
    for (int round = 0; round < 2; ++round) {
        runtime.Destroy(*start());
        Tick();
    }
    Testing::AllocationCounter counter;
    start();
    EXPECT_EQ(counter.Count(), 0u);
}
