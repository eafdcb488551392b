/*
 * Checks that animators stay off the heap where it matters during play: in steady frames, when one
 * is made again after another was destroyed, and when a template is first copied. Each test does
 * the work that may allocate first, then makes an AllocationCounter and expects it to stay at
 * zero. The template test writes its own JSON assets through the helpers Rig and Raising.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "AnimatorFixture.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentFixture.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Transform.h"
#include "Support/AllocationCounter.h"

using Testing::AnimatorTest;

TEST_F(AnimatorTest, SteadyStateFramesDoNotAllocate) {
    using Type = Engine::AnimatorParameterType;
    controller.AddParameter(Testing::Parameter("Flip", Type::Trigger));
    Engine::AnimationClip up = Testing::Clip("Up", "", "localPosition", "y", 1.0f, 0.0f, 1.0f);
    Engine::AnimationEvent quiet;
    // The event lies halfway through the clip, so that handling clip events is part of the
    // measured work.
    quiet.time = 0.5f;
    quiet.method = "Quiet";
    up.events = {quiet};
    controller.AddClip(up);
    controller.AddClip(Testing::Clip("Down", "", "localEulerAngles", "z", 1.0f, 0.0f, 90.0f));
    controller.AddState(Testing::State("Up", "Up", true));
    controller.AddState(Testing::State("Down", "Down", true));
    // The two transitions form a loop driven by one trigger, so each firing asks for the other
    // state, and the duration of 0.5 makes the animator blend rather than switch at once.
    for (const auto& [from, to] : {std::pair{"Up", "Down"}, std::pair{"Down", "Up"}}) {
        auto transition = Testing::Transition(from, to, {Testing::When("Flip")});
        transition.duration = 0.5f;
        controller.AddTransition(transition);
    }
    std::vector<Engine::Animator*> animators;
    for (int i = 0; i < 20; ++i) {
        // Created inactive, so that the listener, the animator and its controller are all in place
        // before SetActive starts them.
        auto& object = runtime.CreateObject("Animated", nullptr, false);
        object.AddComponent<Testing::Listener>();
        auto& animator = object.AddComponent<Engine::Animator>();
        animator.SetController(&controller);
        object.SetActive(true);
        animators.push_back(&animator);
    }
    // Looked up once outside the frames, so that setting the trigger passes an integer and no
    // text.
    const std::int32_t flip = Engine::Animator::ParameterId("Flip");
    auto frame = [&](int index) {
        if (index % 6 == 0) {
            for (Engine::Animator* animator : animators)
                animator->SetTrigger(flip);
        }
        Tick();
    };
    // Twelve warm-up frames fire the trigger at 0 and 6, once for each direction of the loop, so
    // that buffers can grow before counting starts. The measured run restarts at index 0 and fires
    // ten times, at 0, 6 and so on up to 54.
    for (int i = 0; i < 12; ++i)
        frame(i);

    Testing::AllocationCounter counter;
    for (int i = 0; i < 60; ++i)
        frame(i);
    EXPECT_EQ(counter.Count(), 0u);
    // Shows that the animators were really playing, since idle ones would pass the count too; it
    // is read after the count so that it cannot affect it.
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
    // Two rounds of making and destroying leave storage behind, and the Tick after each Destroy
    // runs a frame before the next start. The counted start is the third, and it covers creating
    // the object and its first frame as well as the binding.
    for (int round = 0; round < 2; ++round) {
        runtime.Destroy(*start());
        Tick();
    }
    Testing::AllocationCounter counter;
    start();
    EXPECT_EQ(counter.Count(), 0u);
}

namespace {

// A fixture class of its own, because GoogleTest needs all tests of one suite to share a fixture
// and these need ContentTest instead of AnimatorTest.
class AnimatorTemplateTest : public Testing::ContentTest {};

// A rig of `parts` objects under one root, each with the children A, B and C and an animator playing
// `controller`.
std::string Rig(int parts, const std::string& controller) {
    const std::string animator = R"({"type": "Engine::Animator", "controller": ")" + controller + "\"}";
    std::string objects = R"({"id": 1, "name": "Rig"})";
    for (int part = 1; part <= parts; ++part) {
        // Parts take the ids 10, 20, 30 and so on, which cannot clash with the root's 1. The
        // children get no id because nothing refers to them. Ten parts make 41 objects: the root
        // and ten times four.
        const std::string id = std::to_string(10 * part);
        objects += R"(, {"id": )" + id + R"(, "name": "Part", "parent": {"ref": 1}, "components": [)" +
                   animator + "]}";
        for (const char* child : {"A", "B", "C"})
            objects += R"(, {"name": ")" + std::string(child) + R"(", "parent": {"ref": )" + id + "}}";
    }
    return R"({"objects": [)" + objects + "]}";
}

// A controller of `parameters` float parameters whose one state raises the animator's object and the
// children at `paths`.
std::string Raising(int parameters, const std::vector<std::string>& paths) {
    std::string text = R"({"type": "Engine::AnimatorController", "parameters": [)";
    // The separator goes before every entry but the first, since JSON allows no trailing comma.
    for (int i = 0; i < parameters; ++i)
        text += std::string(i ? ", " : "") + R"({"name": "P)" + std::to_string(i) + R"(", "type": "Float"})";
    text += R"(], "clips": [{"name": "Raise", "length": 1, "curves": [)";
    // Each path gets a curve from 0 at time 0 to 1 at time 1, the full clip length; the empty path
    // is the animator's own object.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        text += std::string(i ? ", " : "") + R"({"path": ")" + paths[i] +
                R"(", "property": "localPosition", "channel": "y", "curve": {"keys": [)" +
                R"({"time": 0, "value": 0}, {"time": 1, "value": 1}]}})";
    }
    return text + R"(]}], "states": [{"name": "Raise", "clip": "Raise"}]})";
}

}  // namespace

// A level's animators bind their values and targets, and join the animation phase, in memory their
// template set aside when it loaded: the first copy built in play asks the heap for none of it.
TEST_F(AnimatorTemplateTest, TheFirstCopyOfATemplateStartsItsAnimatorsWithoutAllocating) {
    Write("animators/Small.asset.json", Raising(1, {""}));
    Write("animators/Wide.asset.json", Raising(23, {"", "A", "B", "C"}));
    Write("templates/Single.template.json", Rig(1, "animators/Small.asset.json"));
    Write("templates/Wide.template.json", Rig(10, "animators/Wide.asset.json"));
    GrowListsFor(60);
    // An animator before, so that the animation phase runs.
    const auto single = Engine::Assets::LoadTemplate<Engine::SceneObject>("templates/Single.template.json");
    // This copy had one animator with one parameter, so the storage it leaves cannot account for
    // ten animators with 23 parameters each.
    Engine::Destroy(Engine::Instantiate(single));
    runtime.Tick(0.02f);
    // Loaded before the counter is made, because loading is the step that may allocate.
    const auto wide = Engine::Assets::LoadTemplate<Engine::SceneObject>("templates/Wide.template.json");

    const Testing::AllocationCounter counter;
    Engine::SceneObject& copy = Engine::Instantiate(wide);
    // Two ticks of 0.5 add up to the clip's length of 1, which brings the raised objects to the
    // curve's last value.
    runtime.Tick(0.5f);
    runtime.Tick(0.5f);
    EXPECT_EQ(counter.Count(), 0u);
    // Child 9 is the last of the ten parts and its child 2 is C, the last path, so the check shows
    // that binding reached the end of both lists.
    const Engine::Transform& part = copy.transform().GetChild(9);
    EXPECT_EQ(part.GetComponent<Engine::Animator>()->CurrentStateName(), "Raise");
    EXPECT_FLOAT_EQ(part.GetChild(2).LocalPosition().y, 1.0f);
}
