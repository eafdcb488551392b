// The examples of Docs/Timelines.md: timelines with markers, and animation state machines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Animation/TimelinePlayer.h"
#include "Engine/Animation/TimelineTrack.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "ScratchAssets.h"
#include "Velnor/Base/VelnorBaseLayer.h"

namespace {

constexpr float kFrame = 0.25f;

// [timeline-director]
// What the markers call. Content may only call methods the class declares.
class Director : public Engine::Component {
public:
    std::vector<std::string> calls;
    Engine::TimelinePlayer* player = nullptr;

    void _Say(std::string text) { calls.push_back(text); }
    void _WaitForTap() {
        calls.push_back("wait");
        player->SetSpeed(0.0f);  // holds the timeline at this marker
    }
    void Continue() { player->SetSpeed(1.0f); }

    static void Describe(Engine::TypeBuilder<Director>& type) {
        type.Name("Guide::Director")
            .Method<&Director::_Say>("_Say")
            .Method<&Director::_WaitForTap>("_WaitForTap");
    }
};
// [timeline-director]

// [timeline-file]
const char* const doorTimeline = R"({"type": "Engine::Timeline", "duration": 2, "tracks": [
  {"name": "Door", "activation": [{"start": 0.5, "end": 1.5}]},
  {"name": "Director", "component": "Guide::Director", "markers": [
    {"time": 1, "method": "_Say", "argument": "the door is open"}]}
]})";
// [timeline-file]

}  // namespace

TEST(GuideTimelines, MarkersCallTheBoundComponentAndSpeedZeroHolds) {
    Velnor::Base::RegisterLayer();
    Engine::TypeRegistry::Register<Director>();
    Engine::Runtime runtime;
    // [timeline-build]
    // In content this is an "Engine::Timeline" data asset; here it is built in code.
    Engine::Timeline& intro = runtime.CreateAsset<Engine::Timeline>("Intro");
    intro.AddTrack(Engine::TimelineTrack::MarkerTrack("Director", Engine::TypeRegistry::Of<Director>(),
                                                      {{0.5f, "_Say", std::string("hello")},
                                                       {1.0f, "_WaitForTap", {}},
                                                       {1.5f, "_Say", std::string("done")}}));
    Director& director = runtime.CreateObject("director").AddComponent<Director>();

    // The player sits on its own object: activating the object starts the timeline from its beginning.
    Engine::SceneObject& stage = runtime.CreateObject("intro", nullptr, /*active=*/false);
    Engine::TimelinePlayer& player = stage.AddComponent<Engine::TimelinePlayer>();
    player.SetTimelineAsset(&intro);
    player.Bind("Director", director.sceneObject());
    director.player = &player;
    stage.SetActive(true);
    // [timeline-build]

    // [timeline-play]
    for (int frame = 0; frame < 8; ++frame)
        runtime.Tick(kFrame);  // two seconds, but held at 1 s
    EXPECT_EQ(director.calls, (std::vector<std::string>{"hello", "wait"}));
    EXPECT_FLOAT_EQ(player.Time(), 1.0f);

    director.Continue();
    runtime.Tick(kFrame);
    runtime.Tick(kFrame);
    EXPECT_EQ(director.calls, (std::vector<std::string>{"hello", "wait", "done"}));
    // [timeline-play]
}

TEST(GuideTimelines, ATriggerMovesAnAnimatorToTheNextState) {
    Velnor::Base::RegisterLayer();
    Engine::Runtime runtime;
    // [animator-controller]
    Engine::AnimatorController& controller = runtime.CreateAsset<Engine::AnimatorController>("Dice");
    Engine::AnimatorParameter roll;
    roll.name = "Roll";
    roll.type = Engine::AnimatorParameterType::Trigger;
    controller.AddParameter(roll);
    for (const char* name : {"Ready", "Rolling"}) {  // no clips here: states that only hold
        Engine::AnimatorState state;
        state.name = name;
        controller.AddState(state);
    }
    Engine::AnimatorTransition toRolling;
    toRolling.from = "Ready";
    toRolling.to = "Rolling";
    toRolling.conditions = {{"Roll", Engine::AnimatorConditionMode::True, 0.0f}};
    controller.AddTransition(toRolling);
    // [animator-controller]

    // [animator-trigger]
    Engine::Animator& animator = runtime.CreateObject("die").AddComponent<Engine::Animator>();
    animator.SetController(&controller);
    runtime.Tick(kFrame);
    EXPECT_EQ(animator.CurrentStateName(), "Ready");

    // Keep the id of a name in a static: it is the same in every run.
    static const std::int32_t rollId = Engine::Animator::ParameterId("Roll");
    animator.SetTrigger(rollId);
    runtime.Tick(kFrame);
    EXPECT_EQ(animator.CurrentStateName(), "Rolling");
    EXPECT_FALSE(animator.GetTrigger(rollId));  // taking the transition used the trigger up
    // [animator-trigger]
}

TEST(GuideTimelines, ATimelineFromContentDrivesTheObjectsItsTracksAreBoundTo) {
    Guide::ScratchAssets assets;
    assets.Write("timelines/Door.asset.json", doorTimeline);
    Velnor::Base::RegisterLayer();
    Engine::TypeRegistry::Register<Director>();
    Engine::Runtime runtime;
    // [timeline-content]
    Engine::SceneObject& door = runtime.CreateObject("door");
    Director& director = runtime.CreateObject("director").AddComponent<Director>();
    Engine::SceneObject& stage = runtime.CreateObject("door timeline", nullptr, /*active=*/false);
    Engine::TimelinePlayer& player = stage.AddComponent<Engine::TimelinePlayer>();
    player.SetTimelineAsset(&Engine::Assets::Load<Engine::Timeline>("timelines/Door.asset.json"));
    player.Bind("Door", door);
    player.Bind("Director", director.sceneObject());
    stage.SetActive(true);

    runtime.Tick(kFrame);  // 0.25 s: before the door's clip
    EXPECT_FALSE(door.ActiveSelf());
    for (int frame = 0; frame < 3; ++frame)
        runtime.Tick(kFrame);  // 1 s
    EXPECT_TRUE(door.ActiveSelf());
    EXPECT_EQ(director.calls, (std::vector<std::string>{"the door is open"}));
    for (int frame = 0; frame < 4; ++frame)
        runtime.Tick(kFrame);  // 2 s: the end, which holds
    EXPECT_FALSE(door.ActiveSelf());
    EXPECT_TRUE(player.ReachedEnd());
    // [timeline-content]
}
