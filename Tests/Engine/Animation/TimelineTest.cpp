/*
 * Follows timelines from authored JSON to their effect on scene objects, and checks that tracks
 * built in code obey the same rules. Authored tests write asset files into the fixture's folder
 * and load them, then either tick the runtime and look at the bound objects or catch the load
 * error. Tests in code call the track factories directly, where bad input shows up as
 * std::invalid_argument instead of a ContentError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Core/Transform.h"
#include "Support/AssetFolder.h"
#include "TimelineFixture.h"

using Engine::Timeline;
using Engine::TimelineTrack;
using Strings = std::vector<std::string>;
using Testing::Marker;
using Testing::Stage;

namespace {

// A temporary Assets/ folder and a Runtime with the timeline types registered.
class TimelineTest : public ::testing::Test {
protected:
    TimelineTest() { Testing::RegisterTimelineTestTypes(); }

    void Write(const std::string& path, const std::string& text) const { assets.Write(path, text); }

    // The load problem of a timeline whose only track is `track`.
    Engine::ContentError LoadError(const std::string& name, const std::string& track) {
        const std::string path = "timelines/" + name + ".asset.json";
        Write(path, R"({"type": "Engine::Timeline", "tracks": [)" + track + "]}");
        try {
            Engine::Assets::Load<Timeline>(path);
        } catch (const Engine::ContentError& error) {
            return error;
        }
        // A track that loads is a failure, but not a fatal one: the blank error returned lets the
        // caller compare and go on to the next case.
        ADD_FAILURE() << name << " loaded";
        return Engine::ContentError("", "", "");
    }

    // Members are destroyed in reverse order, so the runtime goes before the folder its assets
    // came from.
    Testing::AssetFolder assets{"zandor-timeline"};
    Engine::Runtime runtime;
};

// Both Door tracks share a name, so one binding serves them. The curve's tangents equal its slope
// of 4 / 2 = 2, which makes it the straight line y = 2t. The markers stand at 1, 0 and 1 s, so
// playing them in order takes a sort by time that keeps the listed order of equals.
const char* const kIntro = R"({
  "type": "Engine::Timeline",
  "duration": 3,
  "tracks": [
    {"name": "Door", "activation": [{"start": 0.5, "end": 1}]},
    {"name": "Door", "animation": [{"property": "position.y", "curve": {"keys": [
      {"time": 0, "value": 0, "outTangent": 2}, {"time": 2, "value": 4, "inTangent": 2}]}}]},
    {"name": "Stage", "component": "Testing::Stage", "markers": [
      {"time": 1, "method": "Count", "argument": 2},
      {"time": 0, "method": "Note", "argument": "start"},
      {"time": 1, "method": "Hold"}
    ]}
  ]
})";

// Intro starts inactive, so its player does nothing until the test activates it. Bindings go by
// track name, so the names here and in kIntro must agree.
const char* const kLevel = R"({
  "objects": [
    {"id": 1, "name": "Level", "components": [{"type": "Testing::Stage"}]},
    {"id": 2, "name": "Door", "parent": {"ref": 1}},
    {"name": "Intro", "parent": {"ref": 1}, "active": false, "components": [
      {"type": "Engine::TimelinePlayer", "timeline": "timelines/Intro.asset.json",
       "bindings": [{"track": "Door", "target": {"ref": 2}}, {"track": "Stage", "target": {"ref": 1}}]}
    ]}
  ]
})";

}  // namespace

TEST_F(TimelineTest, AnAuthoredTimelinePlaysOnTheObjectsItsPlayerBinds) {
    Write("timelines/Intro.asset.json", kIntro);
    Write("templates/Level.template.json", kLevel);
    Stage& stage = Engine::Instantiate(Engine::Assets::LoadTemplate<Stage>("templates/Level.template.json"));
    Engine::SceneObject& intro = stage.transform().Find("Intro")->sceneObject();
    Engine::SceneObject& door = stage.transform().Find("Door")->sceneObject();
    stage.player = intro.GetComponent<Engine::TimelinePlayer>();
    ASSERT_NE(stage.player, nullptr);
    EXPECT_FLOAT_EQ(stage.player->Duration(), 3.0f);
    EXPECT_TRUE(door.ActiveSelf());

    // Activation poses the timeline at time 0 at once, before any tick: 0 lies outside the Door
    // clip of 0.5 to 1 s, so the door goes inactive.
    intro.SetActive(true);
    EXPECT_FALSE(door.ActiveSelf());
    runtime.Tick(0.75f);
    // Up to 0.75 s the playhead has passed the marker at 0 alone, has entered the clip and puts
    // the door at y = 2 * 0.75 = 1.5.
    EXPECT_EQ(stage.calls, Strings{"start"});
    EXPECT_TRUE(door.ActiveSelf());
    EXPECT_EQ(door.transform().LocalPosition().y, 1.5f);

    runtime.Tick(0.75f);
    // This tick would reach 1.5 s, but the Hold marker stops the playhead at its own 1 s. The door
    // stands at y = 2 * 1 = 2 and is inactive, so the end of a clip no longer belongs to it.
    EXPECT_EQ(stage.calls, (Strings{"start", "Count 2", "Hold"}));
    EXPECT_FLOAT_EQ(stage.player->Time(), 1.0f);
    EXPECT_FALSE(door.ActiveSelf());
    EXPECT_EQ(door.transform().LocalPosition().y, 2.0f);
}

TEST_F(TimelineTest, BadTracksAreReportedWithTheFileThePlaceAndTheProblem) {
    // The location is a path into the JSON with indices from 0, so /tracks/0/markers/1 is the
    // second marker of the first track.
    struct Case {
        const char* name;
        std::string track;
        std::string location;
        std::string problem;  // empty: any
    };
    // An argument of the wrong kind is reported at the argument itself, while a missing argument
    // points at its marker and a missing component at the track, as there is no member to point
    // to. The first case puts a valid marker before the bad one, so the index is checked too.
    const Case cases[] = {
        {"UnknownMarkerMethod",
         R"({"name": "S", "component": "Testing::Stage", "markers": [
              {"time": 0, "method": "Hold"}, {"time": 1.5, "method": "_Nope"}]})",
         "/tracks/0/markers/1",
         "marker at 1.5 s: Testing::Stage has no method \"_Nope\" that content can call"},
        {"ArgumentForAMethodWithout",
         R"({"name": "S", "component": "Testing::Stage", "markers": [{"time": 0.5, "method": "Hold", "argument": 3}]})",
         "/tracks/0/markers/0/argument", "marker at 0.5 s: method \"Hold\" takes no argument"},
        {"MissingArgument",
         R"({"name": "S", "component": "Testing::Stage", "markers": [{"time": 0.5, "method": "Count"}]})",
         "/tracks/0/markers/0", "marker at 0.5 s: method \"Count\" takes an integer, got no argument"},
        {"WrongArgumentKind",
         R"({"name": "S", "component": "Testing::Stage", "markers": [{"time": 0.5, "method": "Count", "argument": "x"}]})",
         "/tracks/0/markers/0/argument", ""},
        {"NegativeMarkerTime",
         R"({"name": "S", "component": "Testing::Stage", "markers": [{"time": -1, "method": "Hold"}]})",
         "/tracks/0/markers/0", "marker at -1 s: a marker's time must be 0 or later"},
        {"MarkersWithoutComponent", R"({"name": "S", "markers": []})", "/tracks/0",
         "a marker track needs the \"component\" whose methods its markers call"},
        {"UnknownComponent", R"({"name": "S", "component": "Nobody", "markers": []})", "/tracks/0/component",
         "unknown component type \"Nobody\""},
        {"TwoKinds", R"({"name": "S", "activation": [], "markers": []})", "/tracks/0",
         "a timeline track has exactly one of \"activation\", \"animation\" and \"markers\""},
        {"ClipEndingBeforeItStarts", R"({"name": "S", "activation": [{"start": 2, "end": 1}]})",
         "/tracks/0/activation/0", "a clip needs 0 <= start <= end, got start 2 s and end 1 s"},
        {"UnknownProperty", R"({"name": "S", "animation": [{"property": "size", "curve": {}}]})",
         "/tracks/0/animation/0/property", ""},
        {"SetterWithoutFloat",
         R"({"name": "S", "component": "Testing::Stage", "animation": [{"method": "Count", "curve": {}}]})",
         "/tracks/0/animation/0",
         "method \"Count\" of Testing::Stage takes an integer, not the float a curve gives"},
        {"UnknownTrackMember", R"({"name": "S", "activation": [], "speed": 2})", "/tracks/0/speed", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::ContentError error = LoadError(c.name, c.track);
        EXPECT_EQ(error.File(), assets.Shown("timelines/" + std::string(c.name) + ".asset.json"));
        EXPECT_EQ(error.Location(), c.location);
        if (!c.problem.empty()) {
            EXPECT_EQ(error.Problem(), c.problem);
        }
    }
}

TEST_F(TimelineTest, TracksMadeInCodeAreCheckedLikeAuthoredOnes) {
    const Engine::TypeInfo& stage = Engine::TypeRegistry::Of<Stage>();
    EXPECT_THROW(TimelineTrack::MarkerTrack("S", stage, {Marker(1.5f, "_Nope")}), std::invalid_argument);
    EXPECT_THROW(TimelineTrack::MarkerTrack("S", stage, {Marker(0.0f, "Count", std::string("x"))}),
                 std::invalid_argument);
    // The marker list is empty, so the refusal has to come from the component type itself.
    EXPECT_THROW(TimelineTrack::MarkerTrack("S", Engine::TypeRegistry::Of<Engine::TimelineClip>(), {}),
                 std::invalid_argument);
    EXPECT_THROW(TimelineTrack::ActivationTrack("", {}), std::invalid_argument);
    EXPECT_THROW(TimelineTrack::ActivationTrack("S", {{1.0f, 0.5f}}), std::invalid_argument);
    EXPECT_THROW(TimelineTrack::AnimationTrack("S", {{Engine::TimelineProperty::Method, "SetLevel", {}}}),
                 std::invalid_argument);
    // EXPECT_THROW checks the type alone, so the text is compared here; it matches the authored
    // case. This block would pass if nothing were thrown, but the first check above already
    // demands the throw for the same arguments.
    try {
        TimelineTrack::MarkerTrack("S", stage, {Marker(1.5f, "_Nope")});
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "marker at 1.5 s: Testing::Stage has no method \"_Nope\" that content can call");
    }
}

TEST_F(TimelineTest, DurationIsTheLaterOfTheAuthoredOneAndTheLastItem) {
    Timeline& timeline = runtime.CreateAsset<Timeline>("T");
    EXPECT_EQ(timeline.Duration(), 0.0f);
    timeline.AddTrack(TimelineTrack::ActivationTrack("A", {{0.0f, 2.0f}}));
    timeline.AddTrack(
        TimelineTrack::MarkerTrack("M", Engine::TypeRegistry::Of<Stage>(), {Marker(2.5f, "Hold")}));
    // The marker at 2.5 s comes after the clip's end at 2 s, so the items alone give 2.5.
    EXPECT_EQ(timeline.Duration(), 2.5f);
    timeline.SetDuration(4.0f);
    EXPECT_EQ(timeline.Duration(), 4.0f);
    // A shorter authored duration is accepted but cannot cut items off, so the result is 2.5 and
    // not 1.
    timeline.SetDuration(1.0f);
    EXPECT_EQ(timeline.Duration(), 2.5f);
    EXPECT_THROW(timeline.SetDuration(-1.0f), std::invalid_argument);
}

TEST_F(TimelineTest, PosingTracksAreTheAnimationAndActivationTracksInTrackOrder) {
    Timeline& timeline = runtime.CreateAsset<Timeline>("T");
    timeline.AddTrack(
        TimelineTrack::MarkerTrack("M", Engine::TypeRegistry::Of<Stage>(), {Marker(1.0f, "Hold")}));
    timeline.AddTrack(TimelineTrack::ActivationTrack("A", {{0.0f, 2.0f}}));
    timeline.AddTrack(TimelineTrack::AnimationTrack(
        "B", {{Engine::TimelineProperty::PositionX, {}, Engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f)}}));
    timeline.AddTrack(
        TimelineTrack::MarkerTrack("N", Engine::TypeRegistry::Of<Stage>(), {Marker(2.0f, "Hold")}));
    // The values are indices into all four tracks: the marker tracks at 0 and 3 are left out, yet
    // still count in the numbering.
    EXPECT_EQ(timeline.PosingTracks(), (std::vector<std::uint32_t>{1, 2}));
}
