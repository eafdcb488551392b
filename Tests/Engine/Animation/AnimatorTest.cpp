/*
 * Pins down how an animator behaves step by step: parameters and triggers, the choice of
 * transitions, exit times, blends, clip events, and which values it writes to objects. Apart from
 * the parameter id check, the tests build a controller in code and use the fixture's runtime. Time
 * moves in steps of 0.25 s, and the first step both enters the entry state and advances it. A
 * state entered through a transition begins at time 0 at the end of that step, which explains the
 * times and values expected below.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "AnimatorFixture.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorSystem.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Image.h"

using Engine::Animator;
using Engine::AnimatorConditionMode;
using Engine::AnimatorParameterType;
using Testing::AnimatorTest;
using Testing::Clip;
using Testing::Parameter;
using Testing::State;
using Testing::Transition;
using Testing::When;

namespace {

// Neither state has a clip and neither transition has a duration or an exit time, so a trigger
// alone decides when the state changes. The entry state is not named, and the tests rely on Idle,
// the first one added, being it.
void IdleAndRun(Engine::AnimatorController& controller) {
    controller.AddParameter(Parameter("Go", AnimatorParameterType::Trigger));
    controller.AddParameter(Parameter("Back", AnimatorParameterType::Trigger));
    controller.AddState(State("Idle"));
    controller.AddState(State("Run"));
    controller.AddTransition(Transition("Idle", "Run", {When("Go")}));
    controller.AddTransition(Transition("Run", "Idle", {When("Back")}));
}

}  // namespace

TEST(Animator, ParameterIdIsThe32BitFnv1aOfTheName) {
    // The empty name leaves the hash at its starting value. That value is above the int32 range,
    // hence the cast, and the static_assert also requires ids to be computable at compile time.
    static_assert(Animator::ParameterId("") == static_cast<std::int32_t>(2166136261u));
    EXPECT_EQ(Animator::ParameterId("a"), static_cast<std::int32_t>(0xE40C292Cu));
    EXPECT_NE(Animator::ParameterId("Roll"), Animator::ParameterId("RollType"));
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionConsumesIt) {
    IdleAndRun(controller);
    Animator& animator = Start(controller);
    // Activation alone enters no state; the name stays empty until the first step.
    EXPECT_EQ(animator.CurrentStateName(), "");

    animator.SetTrigger("Back");  // no transition out of Idle tests it
    Tick(3);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_TRUE(animator.GetTrigger("Back"));

    // Set by id here and read by name below, so both ways must reach the same parameter.
    animator.SetTrigger(Animator::ParameterId("Go"));
    Tick();
    EXPECT_EQ(animator.CurrentStateName(), "Run");
    EXPECT_FALSE(animator.GetTrigger("Go"));
    EXPECT_TRUE(animator.GetTrigger("Back"));

    Tick();  // one transition per step: the waiting trigger is taken now
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FALSE(animator.GetTrigger("Back"));
}

TEST_F(AnimatorTest, ResetTriggerWithdrawsAnUnconsumedTrigger) {
    IdleAndRun(controller);
    Animator& animator = Start(controller);
    animator.SetTrigger("Go");
    // Withdrawn before any step has run, so the transition never sees the trigger.
    animator.ResetTrigger(Animator::ParameterId("Go"));
    Tick(2);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_FALSE(animator.GetTrigger("Go"));
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndMayRestartTheirState) {
    IdleAndRun(controller);
    controller.AddParameter(Parameter("Hit", AnimatorParameterType::Trigger));
    controller.AddClip(Clip("Flinch", "", "localScale", "x", 1.0f, 1.0f, 2.0f));
    controller.AddState(State("Hurt", "Flinch"));
    // Added after Idle to Run, yet it must win when both triggers are set in the same step, so the
    // order of adding does not decide between the two kinds.
    controller.AddTransition(Transition("", "Hurt", {When("Hit")}));
    Animator& animator = Start(controller);

    animator.SetTrigger("Go");
    animator.SetTrigger("Hit");
    Tick();
    EXPECT_EQ(animator.CurrentStateName(), "Hurt");
    EXPECT_TRUE(animator.GetTrigger("Go"));  // Hurt has no way out on Go

    // Hurt was entered at 0 by the step before, so two frames bring it to 0.5 of its one-second
    // clip.
    Tick(2);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
    animator.SetTrigger("Hit");
    Tick();
    EXPECT_EQ(animator.CurrentStateName(), "Hurt");
    // Back at 0 rather than at 0.75: the state was entered afresh, not merely kept.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, AnAnyStateTransitionCanBeBarredFromItsOwnState) {
    controller.AddParameter(Parameter("Hit", AnimatorParameterType::Trigger));
    controller.AddState(State("Idle"));
    controller.AddState(State("Hurt"));
    auto toHurt = Transition("", "Hurt", {When("Hit")});
    // With this off, the transition is passed over while Hurt is already the current state.
    toHurt.canTransitionToSelf = false;
    controller.AddTransition(toHurt);
    Animator& animator = Start(controller);

    animator.SetTrigger("Hit");
    // One step to enter Hurt and two to play it.
    Tick(3);
    EXPECT_EQ(animator.CurrentStateName(), "Hurt");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);  // a state without a clip lasts 1 s
    animator.SetTrigger("Hit");
    Tick();
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.75f);
    // The time ran on from 0.5 to 0.75, and the trigger is still set because no transition was
    // taken to consume it.
    EXPECT_TRUE(animator.GetTrigger("Hit"));
}

TEST_F(AnimatorTest, AnExitTimeWaitsForTheStateToReachIt) {
    controller.AddClip(Clip("Stab", "", "localScale", "x", 1.0f, 1.0f, 2.0f));
    controller.AddState(State("Use", "Stab"));
    controller.AddState(State("Idle"));
    // Without conditions, the exit time alone decides when this transition is taken.
    auto back = Transition("Use", "Idle", {});
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    controller.AddTransition(back);
    Animator& animator = Start(controller);

    Tick(3);
    EXPECT_EQ(animator.CurrentStateName(), "Use");
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.75f);
    // Reaches exactly 1.0, which already counts as having reached the exit time.
    Tick();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ALoopingStateOffersItsExitTimeOncePerLoop) {
    controller.AddParameter(Parameter("Ready", AnimatorParameterType::Bool));
    controller.AddClip(Clip("Spin", "", "localScale", "x", 1.0f, 1.0f, 2.0f));
    controller.AddState(State("Spinning", "Spin", true));
    controller.AddState(State("Idle"));
    auto stop = Transition("Spinning", "Idle", {When("Ready")});
    stop.hasExitTime = true;
    stop.exitTime = 0.5f;
    controller.AddTransition(stop);
    Animator& animator = Start(controller);

    Tick(3);  // 0.75: the pass of 0.5 went by without the condition
    animator.SetBool("Ready", true);
    // Moves from 0.75 to 1.25. That wraps into the second loop but does not yet pass its half, so
    // the condition, though true by now, has to wait.
    Tick(2);
    EXPECT_EQ(animator.CurrentStateName(), "Spinning");
    Tick();  // 1.5
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ConditionsCompareParametersWithTheirThresholds) {
    // One row of the table: what to set on the animator before a single step, and whether that
    // step should then take the transition from A to B.
    struct Case {
        const char* name;
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float threshold;
        std::function<void(Animator&)> set;
        bool taken;
    };
    using Mode = AnimatorConditionMode;
    using Type = AnimatorParameterType;
    // The rows where the value equals the threshold show that Greater is strict: 1 is not greater
    // than 1. The rows with an empty setter depend on bools and triggers starting out false.
    const std::vector<Case> cases = {
        {"bool true", Type::Bool, Mode::True, 0, [](Animator& a) { a.SetBool("P", true); }, true},
        {"bool true, unset", Type::Bool, Mode::True, 0, [](Animator&) {}, false},
        {"bool false", Type::Bool, Mode::False, 0, [](Animator&) {}, true},
        {"trigger false", Type::Trigger, Mode::False, 0, [](Animator&) {}, true},
        {"trigger false, set", Type::Trigger, Mode::False, 0, [](Animator& a) { a.SetTrigger("P"); }, false},
        {"int equals", Type::Int, Mode::Equals, 2, [](Animator& a) { a.SetInteger("P", 2); }, true},
        {"int equals, other", Type::Int, Mode::Equals, 2, [](Animator& a) { a.SetInteger("P", 3); }, false},
        {"int not equals", Type::Int, Mode::NotEquals, 2, [](Animator& a) { a.SetInteger("P", 3); }, true},
        {"int greater", Type::Int, Mode::Greater, 1, [](Animator& a) { a.SetInteger("P", 2); }, true},
        {"int greater, equal", Type::Int, Mode::Greater, 1, [](Animator& a) { a.SetInteger("P", 1); }, false},
        {"int less", Type::Int, Mode::Less, 1, [](Animator& a) { a.SetInteger("P", 0); }, true},
        {"float greater", Type::Float, Mode::Greater, 0.5f, [](Animator& a) { a.SetFloat("P", 0.6f); }, true},
        {"float greater, equal", Type::Float, Mode::Greater, 0.5f, [](Animator& a) { a.SetFloat("P", 0.5f); },
         false},
        {"float less", Type::Float, Mode::Less, 0.5f, [](Animator& a) { a.SetFloat("P", 0.4f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own controller and object, so no parameter value carries over from the
        // row before.
        auto& machine = runtime.CreateAsset<Engine::AnimatorController>(c.name);
        machine.AddParameter(Parameter("P", c.type));
        machine.AddState(State("A"));
        machine.AddState(State("B"));
        machine.AddTransition(Transition("A", "B", {When("P", c.mode, c.threshold)}));
        auto& object = runtime.CreateObject(c.name);
        auto& animator = object.AddComponent<Animator>();
        animator.SetController(&machine);
        c.set(animator);
        // Steps this animator directly instead of ticking the runtime, which also holds the
        // objects of earlier rows. One step is enough, since the transition has neither a duration
        // nor an exit time.
        animator.Step(Frame);
        EXPECT_EQ(animator.CurrentStateName(), c.taken ? "B" : "A");
    }
}

TEST_F(AnimatorTest, EveryConditionOfATransitionMustHold) {
    controller.AddParameter(Parameter("Roll", AnimatorParameterType::Trigger));
    controller.AddParameter(Parameter("RollType", AnimatorParameterType::Int));
    controller.AddState(State("Ready"));
    controller.AddState(State("Roll1"));
    controller.AddTransition(
        Transition("Ready", "Roll1", {When("Roll"), When("RollType", AnimatorConditionMode::Equals, 1)}));
    Animator& animator = Start(controller);

    // RollType is still 0, so only one of the two conditions holds. The failed attempt must not
    // use up the trigger: the second step takes the transition without Roll being set again.
    animator.SetTrigger("Roll");
    Tick();
    EXPECT_EQ(animator.CurrentStateName(), "Ready");
    animator.SetInteger("RollType", 1);
    Tick();
    EXPECT_EQ(animator.CurrentStateName(), "Roll1");
    EXPECT_FALSE(animator.GetTrigger("Roll"));
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndAnswerByNameOrId) {
    // Each default differs from the zero or false of a fresh parameter, so a default that was
    // ignored would show.
    auto count = Parameter("Count", AnimatorParameterType::Int);
    count.defaultInt = 3;
    auto active = Parameter("Active", AnimatorParameterType::Bool);
    active.defaultBool = true;
    auto level = Parameter("Level", AnimatorParameterType::Float);
    level.defaultFloat = 0.5f;
    controller.AddParameter(count);
    controller.AddParameter(active);
    controller.AddParameter(level);
    controller.AddState(State("Idle"));
    Animator& animator = Start(controller);

    EXPECT_EQ(animator.GetInteger("Count"), 3);
    EXPECT_TRUE(animator.GetBool(Animator::ParameterId("Active")));
    EXPECT_EQ(animator.GetFloat("Level"), 0.5f);
    // Writes by id are read back by name and the other way round, which shows that both address
    // one stored value.
    animator.SetInteger(Animator::ParameterId("Count"), 7);
    animator.SetBool("Active", false);
    animator.SetFloat(Animator::ParameterId("Level"), 2.5f);
    EXPECT_EQ(animator.GetInteger("Count"), 7);
    EXPECT_FALSE(animator.GetBool("Active"));
    EXPECT_EQ(animator.GetFloat(Animator::ParameterId("Level")), 2.5f);
}

TEST_F(AnimatorTest, AnUnknownOrMistypedParameterLogsOneWarningAndChangesNothing) {
    IdleAndRun(controller);
    Animator& animator = Start(controller);
    // Enters Idle first, so that the warnings below come from a running animator.
    Tick();
    const std::int32_t unknownId = Animator::ParameterId("Nope");
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string warning;
    };
    // The calls are stored, not made, here. They run in the loop below, once a capture is
    // listening.
    const std::vector<Case> cases = {
        {"unknown name", [&] { animator.SetTrigger("Rol"); },
         "Animator on \"Die\": parameter \"Rol\" does not exist in controller \"Dice\""},
        {"unknown id", [&] { animator.SetBool(unknownId, true); },
         "Animator on \"Die\": parameter with id " + std::to_string(unknownId) +
             " does not exist in controller \"Dice\""},
        {"another type", [&] { animator.SetBool("Go", true); },
         "Animator on \"Die\": parameter \"Go\" is a Trigger, not a Bool"},
        {"getter", [&] { EXPECT_EQ(animator.GetInteger("Rol"), 0); },
         "Animator on \"Die\": parameter \"Rol\" does not exist in controller \"Dice\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each row makes the comparison exact: one warning, with nothing left
        // from the row before.
        Engine::Log::Capture capture;
        c.call();
        EXPECT_EQ(capture.Warnings(), std::vector<std::string>{c.warning});
    }
    Tick();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // The SetBool call on "Go" above was rejected for its type, so it must not have set the
    // trigger either.
    EXPECT_FALSE(animator.GetTrigger("Go"));

    // With no controller there is nothing to look the name up in, and the message says so instead
    // of calling the parameter unknown.
    auto& bare = runtime.CreateObject("Bare").AddComponent<Animator>();
    Engine::Log::Capture capture;
    bare.SetTrigger("Go");
    EXPECT_EQ(
        capture.Warnings(),
        std::vector<std::string>{"Animator on \"Bare\" has no controller, so it has no parameter \"Go\""});
}

TEST_F(AnimatorTest, DeactivatingResetsToTheEntryStateAndTheDefaults) {
    IdleAndRun(controller);
    controller.AddParameter(Parameter("Count", AnimatorParameterType::Int));
    Animator& animator = Start(controller);
    animator.SetTrigger("Go");
    animator.SetInteger("Count", 4);
    Tick();
    ASSERT_EQ(animator.CurrentStateName(), "Run");

    die.SetActive(false);
    // Read while the object is still inactive: the reset comes with deactivation, not with the
    // next activation.
    EXPECT_EQ(animator.GetInteger("Count"), 0);
    animator.SetTrigger("Go");  // set while inactive: kept for the next activation
    die.SetActive(true);
    // One step is enough to enter Idle and leave it again, because the trigger is already set when
    // the step runs.
    Tick();
    EXPECT_EQ(animator.CurrentStateName(), "Run");
    // Going inactive and active again must leave the animator listed once in the system, or it
    // would be stepped twice per tick.
    EXPECT_EQ(runtime.Service<Engine::AnimatorSystem>().Count(), 1u);
}

TEST_F(AnimatorTest, ClipsAnimatePropertiesOfTheObjectAndItsDescendants) {
    auto& model = runtime.CreateObject("Model", &die.transform());
    auto& lid = runtime.CreateObject("Lid", &model.transform());
    auto& hint = runtime.CreateObject("Hint", &die.transform());
    auto& image = die.AddComponent<Engine::Image>();
    lid.transform().SetLocalPosition({5, 0, 0});

    // Paths start at the animator's own object: "Model/Lid" goes down two levels, and an empty
    // path means the object itself. A component's property is written with its type name in front,
    // while transform properties and "active" stand alone.
    Engine::AnimationClip open = Clip("Open", "Model/Lid", "localPosition", "y", 1.0f, 0.0f, 2.0f);
    open.curves.push_back({"", "Engine::Image.color", "a", Engine::Curve::Linear(0, 1, 1, 0)});
    open.curves.push_back({"", "Engine::Image.fillAmount", "", Engine::Curve::Linear(0, 0, 1, 1)});
    open.curves.push_back({"Model", "localEulerAngles", "y", Engine::Curve::Linear(0, 0, 1, 90)});
    // Two keys at 0.5 make a hard switch from 1 to 0. The later key applies at exactly 0.5, so the
    // hint is on after one frame and off after two.
    open.curves.push_back(
        {"Hint", "active", "",
         Engine::Curve({Engine::Keyframe(0, 1), Engine::Keyframe(0.5f, 1), Engine::Keyframe(0.5f, 0)})});
    controller.AddClip(open);
    controller.AddState(State("Open", "Open"));
    Start(controller);

    Tick();
    EXPECT_FLOAT_EQ(lid.transform().LocalPosition().y, 0.5f);
    EXPECT_EQ(lid.transform().LocalPosition().x, 5.0f);  // channels no clip animates keep their values
    EXPECT_FLOAT_EQ(image.Color().w, 0.75f);
    EXPECT_EQ(image.Color().x, 1.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
    // A quarter of the way to 90 degrees is 22.5. The tolerance allows for the trip through a
    // quaternion and back.
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(model.transform().LocalRotation())).y, 22.5f, 1e-3f);
    EXPECT_TRUE(hint.ActiveSelf());

    Tick();
    EXPECT_FALSE(hint.ActiveSelf());
    Tick(4);  // past the end: the last pose holds
    EXPECT_FLOAT_EQ(lid.transform().LocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(image.Color().w, 0.0f);
}

TEST_F(AnimatorTest, ABlendMixesTheTwoStatesOverItsDuration) {
    auto& lid = runtime.CreateObject("Lid", &die.transform());
    controller.AddParameter(Parameter("Go", AnimatorParameterType::Trigger));
    controller.AddClip(Clip("Low", "Lid", "localPosition", "y", 1.0f, 0.0f, 0.0f));
    Engine::AnimationClip high = Clip("High", "Lid", "localPosition", "y", 1.0f, 10.0f, 10.0f);
    // Only High animates the scale. Low has no value to offer for the blend, so the object's own
    // scale of 1 has to serve as the starting point.
    high.curves.push_back({"Lid", "localScale", "y", Engine::Curve::Constant(0, 1, 3)});
    controller.AddClip(high);
    controller.AddState(State("Low", "Low", true));
    controller.AddState(State("High", "High", true));
    auto blend = Transition("Low", "High", {When("Go")});
    blend.duration = 1.0f;
    controller.AddTransition(blend);
    Animator& animator = Start(controller);
    Tick();

    animator.SetTrigger("Go");
    // The blend begins in this step with a weight of 0, so Low's value still shows in full and Low
    // is still the current state.
    Tick();
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "Low");
    EXPECT_EQ(animator.NextStateName(), "High");
    EXPECT_FLOAT_EQ(lid.transform().LocalPosition().y, 0.0f);
    // Half of the one-second blend: y is halfway from 0 to 10, and the scale is 1 + (3 - 1) * 0.5
    // = 2.
    Tick(2);
    EXPECT_FLOAT_EQ(lid.transform().LocalPosition().y, 5.0f);
    EXPECT_FLOAT_EQ(lid.transform().LocalScale().y, 2.0f);  // from its value when the blend began
    // The blend reaches its full second here, and only now does High become the current state.
    Tick(2);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "High");
    EXPECT_FLOAT_EQ(lid.transform().LocalPosition().y, 10.0f);
    EXPECT_FLOAT_EQ(lid.transform().LocalScale().y, 3.0f);
}

TEST_F(AnimatorTest, ClipEventsCallMethodsByNameAsPlaybackPassesThem) {
    auto& model = runtime.CreateObject("Model", &die.transform());
    auto& own = die.AddComponent<Testing::Listener>();
    auto& child = model.AddComponent<Testing::Listener>();
    Engine::AnimationClip clip;
    clip.name = "Tick";
    clip.length = 1.0f;
    Engine::AnimationEvent hit;
    hit.method = "Hit";
    Engine::AnimationEvent say;
    say.time = 0.5f;
    say.method = "Say";
    say.stringArgument = "half";
    Engine::AnimationEvent count;
    count.time = 0.75f;
    count.method = "Count";
    count.intArgument = 7;
    // Sends this call to the listener on the child; events without a path go to the animator's own
    // object.
    count.path = "Model";
    // Listed out of time order on purpose: the calls are expected at 0, 0.5 and 0.75, whatever
    // their place in the list.
    clip.events = {say, count, hit};
    controller.AddClip(clip);
    controller.AddState(State("Loop", "Tick", true));
    Start(controller);

    Tick(5);  // 0 .. 1.25: the event at 0 comes round again at 1
    EXPECT_EQ(own.calls, (std::vector<std::string>{"Hit", "Say half", "Hit"}));
    EXPECT_EQ(child.calls, std::vector<std::string>{"Count 7"});
}

TEST_F(AnimatorTest, AClipEventNobodyReceivesLogsAWarning) {
    Engine::AnimationClip clip;
    clip.name = "Tick";
    clip.length = 1.0f;
    Engine::AnimationEvent nope;
    // Falls inside the first frame, 0 to 0.25, so the second frame does not pass it again and one
    // warning is all that may appear.
    nope.time = 0.1f;
    nope.method = "Nope";
    clip.events = {nope};
    controller.AddClip(clip);
    controller.AddState(State("Play", "Tick"));
    Start(controller);

    Engine::Log::Capture capture;
    Tick(2);
    EXPECT_EQ(capture.Warnings(),
              std::vector<std::string>{
                  "Animator on \"Die\": clip \"Tick\" calls \"Nope\", which nothing on \"Die\" has"});
}

TEST_F(AnimatorTest, AnEventThatDeactivatesTheObjectEndsTheStep) {
    auto& listener = die.AddComponent<Testing::Listener>();
    Engine::AnimationClip clip = Clip("Fade", "", "localScale", "x", 1.0f, 1.0f, 2.0f);
    Engine::AnimationEvent stop;
    stop.time = 0.1f;
    stop.method = "Stop";
    Engine::AnimationEvent hit;
    hit.time = 0.2f;
    hit.method = "Hit";
    clip.events = {stop, hit};
    controller.AddClip(clip);
    controller.AddState(State("Fade", "Fade"));
    Start(controller);

    // Both events lie within this one frame. Stop runs first and switches the object off, so Hit
    // must not follow.
    Tick();
    EXPECT_EQ(listener.calls, std::vector<std::string>{"Stop"});
    EXPECT_FALSE(die.ActiveSelf());
    // At 0.25 s the clip would have given 1.25. The scale stays at 1 because the step ends before
    // any value is written.
    EXPECT_EQ(die.transform().LocalScale().x, 1.0f);
}

TEST_F(AnimatorTest, ABrokenControllerLogsItsProblemOnceAndDoesNothing) {
    controller.AddState(State("Idle"));
    controller.AddTransition(Transition("Idle", "Gone", {}));
    // Listening starts before the animator is activated, so a report made during activation would
    // count as well as one made in a step.
    Engine::Log::Capture capture;
    Animator& animator = Start(controller);
    Tick(3);
    EXPECT_EQ(capture.Errors(),
              std::vector<std::string>{
                  "Animator on \"Die\": AnimatorController \"Dice\": transition 0 (from \"Idle\" to "
                  "\"Gone\") goes to \"Gone\", which is not a state"});
    // No state is ever entered, not even Idle, which is valid in itself.
    EXPECT_EQ(animator.CurrentStateName(), "");
}

TEST_F(AnimatorTest, AClipHoldingYAtNinetyDegreesKeepsTheObjectsRotation) {
    auto& model = runtime.CreateObject("Model", &die.transform());
    // With y at 90 degrees, x and z turn about the same axis, so angles read back from the
    // quaternion need not be the ones put in. Changing y alone must still not disturb the x part.
    const glm::quat start = glm::quat(glm::radians(glm::vec3(10.0f, 90.0f, 0.0f)));
    model.transform().SetLocalRotation(start);
    controller.AddClip(Clip("Hold", "Model", "localEulerAngles", "y", 1.0f, 90.0f, 90.0f));
    controller.AddState(State("Hold", "Hold"));
    Start(controller);

    Tick();
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared and not its sign.
    EXPECT_GT(std::abs(glm::dot(model.transform().LocalRotation(), start)), 1.0f - 1e-6f);
}

TEST_F(AnimatorTest, AFinishedClipHoldsItsLastPoseWithoutMarkingTheTransformChanged) {
    auto& lid = runtime.CreateObject("Lid", &die.transform());
    controller.AddClip(Clip("Open", "Lid", "localPosition", "y", 1.0f, 0.0f, 2.0f));
    controller.AddState(State("Open", "Open"));
    Start(controller);
    // Four frames bring the clip exactly to its end, where y is 2.
    Tick(4);
    const std::uint64_t version = lid.transform().Version();
    // The clip still holds its pose in these steps, but the value is the same as before, so the
    // transform's version must not move.
    Tick(2);
    EXPECT_EQ(lid.transform().Version(), version);

    // Moved by hand, the lid goes back to the clip's pose in the next step.
    lid.transform().SetLocalPosition({0, 7, 0});
    Tick();
    EXPECT_FLOAT_EQ(lid.transform().LocalPosition().y, 2.0f);
}

TEST_F(AnimatorTest, AStateThatFoundNoWayOutLooksAgainAfterAParameterOrControllerChange) {
    IdleAndRun(controller);
    Engine::Animator& animator = Start(controller);
    // Several steps without a way out come first, so a remembered "nothing to do" would be in
    // place when the trigger arrives.
    Tick(3);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    animator.SetTrigger("Go");
    Tick();
    EXPECT_EQ(animator.CurrentStateName(), "Run");

    // One more step in Run without a way out, just before the controller is swapped.
    Tick();
    // Another controller whose entry state, at the same index, leaves at once through a bool that starts
    // true.
    Engine::AnimatorController& eager = runtime.CreateAsset<Engine::AnimatorController>("Eager");
    Engine::AnimatorParameter ready = Parameter("Ready", AnimatorParameterType::Bool);
    ready.defaultBool = true;
    eager.AddParameter(ready);
    eager.AddState(State("Gone"));
    // Added second, so this Run sits at index 1 just like the one in the first controller.
    // Anything remembered by index alone would wrongly carry over.
    eager.AddState(State("Run"));
    eager.SetEntryState("Run");
    eager.AddTransition(Transition("Run", "Gone", {When("Ready")}));
    animator.SetController(&eager);
    Tick();
    EXPECT_EQ(animator.CurrentStateName(), "Gone");
}

TEST_F(AnimatorTest, ValuesMovedByHandWhileAnotherStatePlaysAreWrittenAgainOnReturn) {
    auto& lid = runtime.CreateObject("Lid", &die.transform());
    controller.AddParameter(Parameter("Go", AnimatorParameterType::Trigger));
    controller.AddParameter(Parameter("Back", AnimatorParameterType::Trigger));
    // Starts and ends at 2, so the value to write is the same on every step and a skipped write
    // would go unnoticed until something else moves the lid.
    controller.AddClip(Clip("Up", "Lid", "localPosition", "y", 1.0f, 2.0f, 2.0f));
    controller.AddState(State("Up", "Up", true));
    controller.AddState(State("Still"));
    controller.AddTransition(Transition("Up", "Still", {When("Go")}));
    controller.AddTransition(Transition("Still", "Up", {When("Back")}));
    Engine::Animator& animator = Start(controller);
    Tick(2);
    animator.SetTrigger("Go");
    Tick();
    ASSERT_EQ(animator.CurrentStateName(), "Still");

    lid.transform().SetLocalPosition({0, 7, 0});
    Tick(2);
    // Still has no clip, so the lid stays where it was put by hand.
    EXPECT_EQ(lid.transform().LocalPosition().y, 7.0f);
    animator.SetTrigger("Back");
    // Entering Up has to write 2 again in this very step, even though 2 was also the last value
    // the clip wrote.
    Tick();
    EXPECT_EQ(lid.transform().LocalPosition().y, 2.0f);
}

TEST_F(AnimatorTest, AClipOfConstantCurvesKeepsItsPoseAndLeavesWhatTheNextClipDoesNotAnimate) {
    auto& lid = runtime.CreateObject("Lid", &die.transform());
    // Builds a clip of one-key curves, which give the same value at every time. A scale of 0 means
    // no scale curve at all, not a scale of zero, and that is how Narrow comes to animate the
    // position only.
    auto held = [](std::string name, float position, float scale) {
        Engine::AnimationClip clip;
        clip.name = std::move(name);
        clip.length = 1.0f;
        clip.curves.push_back({"Lid", "localPosition", "x", Engine::Curve({Engine::Keyframe(0, position)})});
        if (scale != 0.0f)
            clip.curves.push_back({"Lid", "localScale", "x", Engine::Curve({Engine::Keyframe(0, scale)})});
        return clip;
    };
    controller.AddParameter(Parameter("Go", AnimatorParameterType::Trigger));
    controller.AddParameter(Parameter("Back", AnimatorParameterType::Trigger));
    controller.AddClip(held("Wide", 1.0f, 3.0f));
    controller.AddClip(held("Narrow", 2.0f, 0.0f));
    controller.AddState(State("Wide", "Wide", true));
    controller.AddState(State("Narrow", "Narrow", true));
    controller.AddTransition(Transition("Wide", "Narrow", {When("Go")}));
    controller.AddTransition(Transition("Narrow", "Wide", {When("Back")}));
    Engine::Animator& animator = Start(controller);
    Tick(2);
    EXPECT_EQ(lid.transform().LocalPosition().x, 1.0f);
    EXPECT_EQ(lid.transform().LocalScale().x, 3.0f);

    // A held value moved by hand is put back on the next step.
    lid.transform().SetLocalPosition({9, 0, 0});
    Tick();
    EXPECT_EQ(lid.transform().LocalPosition().x, 1.0f);

    // One step to change state and one to play on in Narrow.
    animator.SetTrigger("Go");
    Tick(2);
    EXPECT_EQ(lid.transform().LocalPosition().x, 2.0f);
    lid.transform().SetLocalScale({5, 1, 1});
    Tick(2);
    EXPECT_EQ(lid.transform().LocalScale().x, 5.0f);  // the narrow clip leaves the scale alone

    // Wide has to write its scale of 3 over the 5 set by hand, although 3 is what it wrote the
    // last time it played.
    animator.SetTrigger("Back");
    Tick(2);
    EXPECT_EQ(lid.transform().LocalPosition().x, 1.0f);
    EXPECT_EQ(lid.transform().LocalScale().x, 3.0f);
}

TEST_F(AnimatorTest, OneKeyCurvesBesideMovingOnesKeepTheirValuesAndArePutBackWhenMoved) {
    auto& lid = runtime.CreateObject("Lid", &die.transform());
    Engine::AnimationClip clip = Clip("Bob", "Lid", "localPosition", "y", 1.0f, 0.0f, 4.0f);
    // x and z belong to constant curves while y moves, so both kinds of curve have to be kept up
    // within one clip and, for the position, within one vector.
    clip.curves.push_back({"Lid", "localPosition", "x", Engine::Curve({Engine::Keyframe(0, 5.0f)})});
    clip.curves.push_back({"Lid", "localScale", "z", Engine::Curve({Engine::Keyframe(0, 2.0f)})});
    controller.AddClip(std::move(clip));
    controller.AddState(State("Bob", "Bob", true));
    Start(controller);
    Tick(2);
    EXPECT_EQ(lid.transform().LocalPosition(), glm::vec3(5.0f, 2.0f, 0.0f));
    EXPECT_EQ(lid.transform().LocalScale().z, 2.0f);

    // After the next frame, at 0.75 s, y is 4 * 0.75 = 3 and x is back at 5. Position z keeps the
    // 9 because no curve animates it, while scale z returns to 2.
    lid.transform().SetLocalPosition({9, 9, 9});
    lid.transform().SetLocalScale({1, 1, 7});
    Tick();
    EXPECT_EQ(lid.transform().LocalPosition(), glm::vec3(5.0f, 3.0f, 9.0f));
    EXPECT_EQ(lid.transform().LocalScale().z, 2.0f);
}

TEST_F(AnimatorTest, AChannelAnimatedTwiceInAClipTakesTheLaterCurveOnEveryStep) {
    auto& lid = runtime.CreateObject("Lid", &die.transform());
    Engine::AnimationClip clip = Clip("Twice", "Lid", "localPosition", "x", 1.0f, 0.0f, 4.0f);
    // Put in front of the moving curve, so the constant 7 comes first and the moving curve has to
    // win.
    clip.curves.insert(clip.curves.begin(),
                       {"Lid", "localPosition", "x", Engine::Curve({Engine::Keyframe(0, 7.0f)})});
    controller.AddClip(std::move(clip));
    controller.AddState(State("Twice", "Twice", true));
    Start(controller);
    // The moving curve gives 4 times 0.25, 0.5 and 0.75. A 7 on any step would mean that the
    // constant curve had been written last.
    for (const float expected : {1.0f, 2.0f, 3.0f}) {
        Tick();
        EXPECT_EQ(lid.transform().LocalPosition().x, expected);
    }
}
