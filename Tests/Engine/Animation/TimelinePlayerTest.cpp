/*
 * Ticks a runtime by chosen steps and checks what a timeline player does to the scene: markers
 * call methods of a bound component, activation tracks switch objects, and animation tracks write
 * transform values and float setters. Tests on the fixture add tracks to its shared timeline and
 * bind objects to them by track name, then call Play, which activates the player's object, and
 * Tick. Tracks and bindings come before Play because they are resolved when playback starts. The
 * last tests count heap allocations during playback, on a rebuilt player and on a level made from
 * JSON templates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentFixture.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Transform.h"
#include "Support/AllocationCounter.h"
#include "TimelineFixture.h"

using Engine::Curve;
using Engine::TimelineChannel;
using Engine::TimelineProperty;
using Engine::TimelineTrack;
using Strings = std::vector<std::string>;
using Testing::Marker;
using Testing::TimelinePlayerTest;

TEST_F(TimelinePlayerTest, MarkersFireInTimeOrderAndAtOneTimeInTrackOrder) {
    // Markers are authored out of time order on both tracks. This track is added first, so its
    // marker at 1 comes before the other track's.
    AddNotes({{1.0f, "a at 1"}, {0.5f, "a at 0.5"}}, "Stage");
    AddNotes({{1.0f, "b at 1"}, {0.25f, "b at 0.25"}, {0.0f, "b at 0"}}, "Other");
    Play();

    runtime.Tick(4.0f);
    EXPECT_EQ(TakeCalls(), (Strings{"b at 0", "b at 0.25", "a at 0.5", "a at 1", "b at 1"}));
    // All markers have been passed, so a further tick must not repeat them.
    runtime.Tick(1.0f);
    EXPECT_EQ(TakeCalls(), Strings{});
}

TEST_F(TimelinePlayerTest, EachMarkerFiresOnceWhenPlaybackPassesIt) {
    AddNotes({{0.0f, "0"}, {0.5f, "0.5"}, {1.0f, "1"}, {2.0f, "2"}});
    struct Case {
        const char* name;
        std::vector<float> steps;
        std::vector<Strings> firedPerFrame;
    };
    // A frame fires the markers after its starting time up to and including its end, and the first
    // frame includes time 0 as well. Steps of 0.25 add up exactly in binary, so the second frame
    // ends right on 0.5 and the third does not fire that marker again.
    const Case cases[] = {
        {"small steps land on the markers", {0.25f, 0.25f, 0.25f, 0.25f}, {{"0"}, {"0.5"}, {}, {"1"}}},
        {"a zero step fires the marker at the start", {0.0f, 0.5f}, {{"0"}, {"0.5"}}},
        {"steps that straddle markers", {0.75f, 0.75f, 0.75f}, {{"0", "0.5"}, {"1"}, {"2"}}},
        {"one large step fires all", {10.0f, 10.0f}, {{"0", "0.5", "1", "2"}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Switching the object off and on restarts the timeline at 0, so one player serves every
        // case.
        playerObject.SetActive(false);
        Play();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            runtime.Tick(c.steps[i]);
            EXPECT_EQ(TakeCalls(), c.firedPerFrame[i]);
        }
    }
}

TEST_F(TimelinePlayerTest, AMarkerThatHoldsDoesNotStopTheOtherMarkersOfItsMoment) {
    AddMarkers({Marker(1.0f, "Hold")});
    AddNotes({{1.0f, "same moment"}, {1.5f, "later"}}, "Other");
    Play();

    // The step of 3 would pass both moments, but the hold at 1 takes effect inside the frame: time
    // stops there and 1.5 is not reached.
    runtime.Tick(3.0f);
    EXPECT_EQ(TakeCalls(), (Strings{"Hold", "same moment"}));
    EXPECT_FLOAT_EQ(player.Time(), 1.0f);
    EXPECT_EQ(player.Speed(), 0.0f);
    for (int i = 0; i < 3; ++i)
        runtime.Tick(1.0f);
    EXPECT_EQ(TakeCalls(), Strings{});
    EXPECT_FLOAT_EQ(player.Time(), 1.0f);

    // Going on from 1, the first quarter reaches 1.25 and fires nothing, so the markers at 1 are
    // not repeated; the second lands on 1.5.
    player.SetSpeed(1.0f);
    runtime.Tick(0.25f);
    EXPECT_EQ(TakeCalls(), Strings{});
    runtime.Tick(0.25f);
    EXPECT_EQ(TakeCalls(), Strings{"later"});
}

TEST_F(TimelinePlayerTest, AMarkerAfterAHoldAtTheSameMomentCanResume) {
    AddMarkers({Marker(1.0f, "Hold"), Marker(1.0f, "Resume")});
    AddNotes({{1.5f, "later"}}, "Other");
    // The longer duration leaves room for time to reach 2, beyond the last marker at 1.5.
    timeline.SetDuration(3.0f);
    Play();

    // The hold is undone within its own moment, so the frame's remaining second is still played:
    // from 1 to 2, passing 1.5.
    runtime.Tick(2.0f);
    EXPECT_EQ(TakeCalls(), (Strings{"Hold", "Resume", "later"}));
    EXPECT_FLOAT_EQ(player.Time(), 2.0f);
}

TEST_F(TimelinePlayerTest, NoMarkerFiresWhileTheSpeedIsZeroNotEvenAtTheStart) {
    AddNotes({{0.0f, "start"}, {0.5f, "middle"}});
    Play();
    // The speed is set after Play because starting resets it to 1.
    player.SetSpeed(0.0f);
    runtime.Tick(1.0f);
    EXPECT_EQ(TakeCalls(), Strings{});
    EXPECT_EQ(player.Time(), 0.0f);

    player.SetSpeed(1.0f);
    // The marker at 0 is still waiting, so a step of no length at normal speed is enough to fire
    // it.
    runtime.Tick(0.0f);
    EXPECT_EQ(TakeCalls(), Strings{"start"});
}

TEST_F(TimelinePlayerTest, RestartingPlaysFromTheBeginningAtNormalSpeedAndFiresMarkersAgain) {
    AddNotes({{0.0f, "start"}, {1.0f, "one"}});
    Play();
    runtime.Tick(1.5f);
    // The speed is left at 0 so that the restart below has something to reset.
    player.SetSpeed(0.0f);
    EXPECT_EQ(TakeCalls(), (Strings{"start", "one"}));

    playerObject.SetActive(false);
    EXPECT_FALSE(player.IsPlaying());
    // A tick while the object is inactive must not count towards the next run, which starts at 0.
    runtime.Tick(1.0f);
    Play();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.Time(), 0.0f);
    EXPECT_EQ(player.Speed(), 1.0f);
    runtime.Tick(1.0f);
    EXPECT_EQ(TakeCalls(), (Strings{"start", "one"}));
}

TEST_F(TimelinePlayerTest, AMarkerThatMovesOnToTheNextTimelineEndsThisOne) {
    auto& nextTimeline = runtime.CreateAsset<Engine::Timeline>("Next");
    nextTimeline.AddTrack(TimelineTrack::MarkerTrack("Stage", StageType(), {Marker(0.0f, "Note", "next")}));
    // The next player is created inactive, since activating its object is what starts it.
    Engine::SceneObject& nextObject = runtime.CreateObject("NextPlayer", nullptr, false);
    auto& nextPlayer = nextObject.AddComponent<Engine::TimelinePlayer>();
    nextPlayer.SetTimelineAsset(nextTimeline);
    nextPlayer.Bind("Stage", stage.sceneObject());
    stage.next = &nextObject;
    // The second marker shares the time of the first, but by then its player has been stopped, so
    // it must not fire. A hold differs: there the moment is completed.
    AddMarkers({Marker(1.0f, "Advance"), Marker(1.0f, "Note", "same moment")});
    Play();

    runtime.Tick(2.0f);
    EXPECT_EQ(TakeCalls(), Strings{"Advance"});
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(nextPlayer.IsPlaying());
    // The next player was started in the middle of the tick and takes nothing of that frame's
    // time. Its marker at 0 waits for the following tick.
    EXPECT_EQ(nextPlayer.Time(), 0.0f);
    runtime.Tick(0.25f);
    EXPECT_EQ(TakeCalls(), Strings{"next"});
}

TEST_F(TimelinePlayerTest, AMarkerThatThrowsIsLoggedAndTheOthersStillFire) {
    AddMarkers({Marker(0.5f, "Fail"), Marker(0.5f, "Count", 3)});
    Play();
    // The capture must exist before the tick, in which the exception is thrown and logged.
    Engine::Log::Capture log;
    runtime.Tick(1.0f);
    EXPECT_EQ(TakeCalls(), (Strings{"Fail", "Count 3"}));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Exception);
}

TEST_F(TimelinePlayerTest, ActivationTracksShowTheirObjectInsideItsClips) {
    // The door starts active and the sign inactive, so both have to be changed by their tracks.
    // The lamp's clip covers the whole timeline.
    Engine::SceneObject& door = runtime.CreateObject("Door");
    Engine::SceneObject& sign = runtime.CreateObject("Sign", nullptr, false);
    Engine::SceneObject& lamp = runtime.CreateObject("Lamp");
    timeline.AddTrack(TimelineTrack::ActivationTrack("Door", {{0.5f, 1.0f}, {2.0f, 3.0f}}));
    // Put in order, these clips join into one span from 0.5 to 2.5, with no gap at 1 where two of
    // them touch.
    timeline.AddTrack(TimelineTrack::ActivationTrack("Sign", {{1.5f, 2.5f}, {0.5f, 1.0f}, {1.0f, 1.75f}}));
    timeline.AddTrack(TimelineTrack::ActivationTrack("Lamp", {{0.0f, 4.0f}}));
    timeline.SetDuration(4.0f);
    player.Bind("Door", door);
    player.Bind("Sign", sign);
    player.Bind("Lamp", lamp);
    Play();
    EXPECT_FALSE(door.ActiveSelf()) << "frame 0 is applied on start";

    struct Case {
        float step;
        bool door;
        bool sign;  // touching and overlapping clips, authored out of order
        bool lamp;
    };
    // The steps reach 0.25, 0.5, 1, 2, 2.5, 3, 4 and 5. A clip includes its start and excludes its
    // end, so the door is on at 0.5 and off at 1; only a clip that ends with the timeline stays
    // on.
    const Case cases[] = {
        {0.25f, false, false, true}, {0.25f, true, true, true},  {0.5f, false, true, true},
        {1.0f, true, true, true},    {0.5f, true, false, true},  {0.5f, false, false, true},
        {1.0f, false, false, true},  {1.0f, false, false, true},
    };
    float time = 0.0f;
    for (const Case& c : cases) {
        time += c.step;
        SCOPED_TRACE(time);
        runtime.Tick(c.step);
        EXPECT_EQ(door.ActiveSelf(), c.door);
        EXPECT_EQ(sign.ActiveSelf(), c.sign);
        EXPECT_EQ(lamp.ActiveSelf(), c.lamp) << "a clip reaching the end holds at the end";
    }
    EXPECT_TRUE(player.ReachedEnd());

    playerObject.SetActive(false);
    EXPECT_TRUE(lamp.ActiveSelf()) << "stopping leaves the objects as they are";
}

TEST_F(TimelinePlayerTest, AnimationTracksDriveTransformValuesAndFloatSetters) {
    Engine::SceneObject& box = runtime.CreateObject("Box");
    // Values on the axes without a curve differ from the defaults, so a track that reset them
    // would be noticed.
    box.transform().SetLocalPosition({5.0f, 0.0f, 7.0f});
    box.transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(10.0f, 0.0f, 0.0f))));
    // The method channel calls the component on the bound object, so the box needs its own, apart
    // from the fixture's.
    box.AddComponent<Testing::Stage>();
    std::vector<TimelineChannel> channels;
    channels.push_back({TimelineProperty::PositionY, {}, Curve::Linear(0.0f, 0.0f, 2.0f, 4.0f)});
    channels.push_back({TimelineProperty::RotationY, {}, Curve::Linear(0.0f, 0.0f, 2.0f, 90.0f)});
    channels.push_back({TimelineProperty::ScaleX, {}, Curve::Constant(0.0f, 2.0f, 3.0f)});
    channels.push_back({TimelineProperty::Method, "SetLevel", Curve::Linear(0.0f, 1.0f, 2.0f, 0.0f)});
    // The component type is passed along because the method channel has to be looked up on it;
    // tracks with transform channels alone do without.
    timeline.AddTrack(TimelineTrack::AnimationTrack("Box", std::move(channels), &StageType()));
    player.Bind("Box", box);
    Play();

    runtime.Tick(1.0f);
    const Engine::Transform& t = box.transform();
    EXPECT_EQ(t.LocalPosition().y, 2.0f);
    EXPECT_EQ(t.LocalPosition().x, 5.0f) << "axes without a curve keep their value";
    EXPECT_EQ(t.LocalPosition().z, 7.0f);
    const glm::vec3 euler = glm::degrees(glm::eulerAngles(t.LocalRotation()));
    EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 3.0f);
    EXPECT_FLOAT_EQ(t.LocalScale().y, 1.0f);
    EXPECT_EQ(box.GetComponent<Testing::Stage>()->level, 0.5f);

    // No duration was set, so the timeline ends with its curves at 2, and the step of 5 from time
    // 1 stops there.
    runtime.Tick(5.0f);
    EXPECT_FLOAT_EQ(player.Time(), 2.0f);
    EXPECT_TRUE(player.ReachedEnd());
    EXPECT_EQ(t.LocalPosition().y, 4.0f);
    EXPECT_TRUE(player.IsPlaying()) << "the last frame holds";

    // The end was reached in the tick before, so nothing is written any more and the height set by
    // hand stays. A track still playing would put its own value back.
    box.transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    runtime.Tick(1.0f);
    EXPECT_EQ(box.transform().LocalPosition().y, -1.0f) << "a held timeline leaves its objects alone";
}

TEST_F(TimelinePlayerTest, ATrackHoldingYAtNinetyDegreesKeepsTheObjectsRotation) {
    Engine::SceneObject& box = runtime.CreateObject("Box");
    // At 90 degrees about Y the X and Z turns act about the same axis, so angles read back from
    // the quaternion may not be the 10 and 0 that went in. The rotation must survive all the same.
    const glm::quat start = glm::quat(glm::radians(glm::vec3(10.0f, 90.0f, 0.0f)));
    box.transform().SetLocalRotation(start);
    std::vector<TimelineChannel> channels;
    channels.push_back({TimelineProperty::RotationY, {}, Curve::Constant(0.0f, 2.0f, 90.0f)});
    timeline.AddTrack(TimelineTrack::AnimationTrack("Box", std::move(channels)));
    player.Bind("Box", box);
    Play();

    runtime.Tick(1.0f);
    // A quaternion and its negative are the same rotation, so the dot product is compared by its
    // absolute value.
    EXPECT_GT(std::abs(glm::dot(box.transform().LocalRotation(), start)), 1.0f - 1e-6f);
}

TEST_F(TimelinePlayerTest, AHeldPoseLeavesTheTransformUnchangedUntilSomethingElseMovesIt) {
    Engine::SceneObject& box = runtime.CreateObject("Box");
    std::vector<TimelineChannel> channels;
    // The curves last 20 seconds, so the timeline is still playing in every tick below and has not
    // gone quiet at its end.
    channels.push_back({TimelineProperty::PositionX, {}, Curve::Constant(0.0f, 20.0f, 3.0f)});
    channels.push_back({TimelineProperty::RotationY, {}, Curve::Constant(0.0f, 20.0f, 90.0f)});
    timeline.AddTrack(TimelineTrack::AnimationTrack("Box", std::move(channels)));
    player.Bind("Box", box);
    Play();
    runtime.Tick(0.5f);
    const glm::quat held = box.transform().LocalRotation();
    // Taken after the first tick has applied the pose; an equal version after the second shows
    // that the same pose did not count as a change.
    const std::uint64_t version = box.transform().Version();
    runtime.Tick(0.5f);
    EXPECT_EQ(box.transform().Version(), version);

    // The curves still give the values of the last frame, so the player may not skip writing just
    // because its own output is the same; it has to notice that the transform differs.
    box.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    box.transform().SetLocalPosition({0, 0, 0});
    runtime.Tick(0.5f);
    EXPECT_EQ(box.transform().LocalRotation(), held);
    EXPECT_EQ(box.transform().LocalPosition().x, 3.0f);
}

TEST_F(TimelinePlayerTest, ATrackBeforeOrPastItsKeysHoldsTheirEndsAndPutsBackWhatIsMovedByHand) {
    Engine::SceneObject& box = runtime.CreateObject("Box");
    std::vector<TimelineChannel> channels;
    // The position rises from 2 at time 1 to 4 at time 2, so 1.5 gives 3, and times outside give 2
    // or 4.
    channels.push_back({TimelineProperty::PositionX, {}, Curve::Linear(1.0f, 2.0f, 2.0f, 4.0f)});
    // Two keys at one time: the first value up to that time, the last after it.
    channels.push_back({TimelineProperty::PositionY,
                        {},
                        Curve({Engine::Keyframe(3.0f, 1.0f), Engine::Keyframe(3.0f, 5.0f)})});
    timeline.AddTrack(TimelineTrack::AnimationTrack("Box", std::move(channels)));
    timeline.SetDuration(6.0f);
    player.Bind("Box", box);
    Play();

    struct Case {
        float frame;
        glm::vec3 moveTo;  // by hand after the frame, or 0
        glm::vec3 expected;
    };
    // The frames end at 0.25, 0.5, 0.75, 1.5, 2.5, 3, 3.5, 4 and 4.5. After the box is moved to
    // (7, 7, 7), the next frame puts back x and y, while z has no channel and stays 7 until the
    // move to (0, 9, 0).
    const Case cases[] = {
        {0.25f, {}, {2, 1, 0}}, {0.25f, {7, 7, 7}, {2, 1, 0}}, {0.25f, {}, {2, 1, 7}},
        {0.75f, {}, {3, 1, 7}}, {1.0f, {}, {4, 1, 7}},         {0.5f, {}, {4, 1, 7}},
        {0.5f, {}, {4, 5, 7}},  {0.5f, {0, 9, 0}, {4, 5, 7}},  {0.5f, {}, {4, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(player.Time());
        runtime.Tick(c.frame);
        EXPECT_EQ(box.transform().LocalPosition(), c.expected);
        // Zero stands for no move, so a case cannot send the box to the origin.
        if (c.moveTo != glm::vec3(0.0f))
            box.transform().SetLocalPosition(c.moveTo);
    }
}

TEST_F(TimelinePlayerTest, SpeedScalesTheFrameTime) {
    timeline.SetDuration(10.0f);
    Play();
    // This has to follow Play, which starts at speed 1. A frame of 0.5 then advances the time by
    // 1.
    player.SetSpeed(2.0f);
    runtime.Tick(0.5f);
    EXPECT_FLOAT_EQ(player.Time(), 1.0f);
    EXPECT_FLOAT_EQ(player.Duration(), 10.0f);
    // Negative and non-finite speeds are refused, and the check after the loop shows that the
    // speed set before stays in force.
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_THROW(player.SetSpeed(bad), std::invalid_argument);
    EXPECT_FLOAT_EQ(player.Speed(), 2.0f);
}

TEST_F(TimelinePlayerTest, BindingProblemsAreLoggedWhenPlaybackStarts) {
    Engine::SceneObject& plain = runtime.CreateObject("Plain");
    timeline.AddTrack(TimelineTrack::ActivationTrack("Door", {{0.0f, 1.0f}}));
    timeline.AddTrack(TimelineTrack::MarkerTrack("Cues", StageType(), {Marker(0.0f, "Note", "x")}));
    AddNotes({{0.0f, "bound"}});
    // The bound object lacks the component that the marker track calls.
    player.Bind("Cues", plain);
    // The misspelt name matches no track and leaves the door's track unbound, so this one line
    // accounts for two of the messages.
    player.Bind("Dor", plain);
    Engine::Log::Capture log;
    Play();
    // Bindings without a track are reported first, then the tracks in the order they were added.
    EXPECT_EQ(
        log.Errors(),
        (Strings{
            "TimelinePlayer \"Player\" of timeline \"Intro\": binding \"Dor\" names no track",
            "TimelinePlayer \"Player\" of timeline \"Intro\": track \"Door\" is bound to no scene object",
            "TimelinePlayer \"Player\" of timeline \"Intro\": track \"Cues\" needs a Testing::Stage on "
            "\"Plain\", which has none",
        }));
    runtime.Tick(1.0f);
    EXPECT_EQ(TakeCalls(), Strings{"bound"}) << "the well-bound tracks still play";
}

TEST_F(TimelinePlayerTest, APlayerWithoutATimelineLogsAndDoesNotPlay) {
    // The fixture has already given the player a timeline, so it is taken away again.
    player.SetTimelineAsset(nullptr);
    Engine::Log::Capture log;
    Play();
    EXPECT_EQ(log.Errors(), Strings{"TimelinePlayer \"Player\" has no timeline to play"});
    EXPECT_FALSE(player.IsPlaying());
    runtime.Tick(1.0f);
    EXPECT_EQ(player.Time(), 0.0f);
}

TEST_F(TimelinePlayerTest, SteadyPlaybackAllocatesNothing) {
    Engine::SceneObject& box = runtime.CreateObject("Box");
    box.AddComponent<Testing::Stage>();
    std::vector<TimelineChannel> channels;
    // The curves last 100 seconds, so their values change in each tick and the end is never
    // reached.
    channels.push_back({TimelineProperty::PositionX, {}, Curve::Linear(0.0f, 0.0f, 100.0f, 1.0f)});
    channels.push_back({TimelineProperty::RotationZ, {}, Curve::Linear(0.0f, 0.0f, 100.0f, 90.0f)});
    channels.push_back({TimelineProperty::Method, "SetLevel", Curve::Linear(0.0f, 0.0f, 100.0f, 1.0f)});
    timeline.AddTrack(TimelineTrack::AnimationTrack("Box", std::move(channels), &StageType()));
    // This track has the same name as the animation track, so the one binding to the box serves
    // both.
    timeline.AddTrack(TimelineTrack::ActivationTrack("Box", {{0.0f, 100.0f}}));
    AddMarkers({Marker(1.0f, "SetLevel", 0.25f), Marker(2.0f, "SetLevel", 0.5f)});
    player.Bind("Box", box);
    Play();
    // Ten ticks run before the counter exists, so what the first frames allocate is not counted.
    for (int i = 0; i < 10; ++i)
        runtime.Tick(1.0f / 64.0f);

    Testing::AllocationCounter counter;
    // With the ten before, 130 ticks of 1/64 come to 2.03 seconds. Both markers, at 1 and 2,
    // therefore fire while allocations are counted.
    for (int i = 0; i < 120; ++i)
        runtime.Tick(1.0f / 64.0f);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(stage.level, 0.5f) << "both markers fired";
}

// As a level built again from its template: the new player's bindings and bound tracks take the storage
// the destroyed one left.
TEST_F(TimelinePlayerTest, APlayerMadeAgainAfterOneWasDestroyedBindsWithoutAllocating) {
    AddMarkers({Marker(0.5f, "SetLevel", 0.25f)});
    timeline.AddTrack(TimelineTrack::ActivationTrack("Box", {{0.0f, 100.0f}}));
    Engine::SceneObject& box = runtime.CreateObject("Box");
    // Builds a fresh object with a player of the fixture's timeline, binds both tracks before
    // activating it, and plays one frame. The fixture's own player only lends its timeline and is
    // never started.
    auto start = [&] {
        Engine::SceneObject& object = runtime.CreateObject("Copy", nullptr, false);
        auto& copy = object.AddComponent<Engine::TimelinePlayer>();
        copy.SetTimelineAsset(player.TimelineAsset());
        copy.Bind("Stage", stage.sceneObject());
        copy.Bind("Box", &box);
        object.SetActive(true);
        runtime.Tick(0.25f);
        return &object;
    };
    // Each round destroys its copy and ticks before another is built, leaving behind the storage
    // that the counted start takes up.
    for (int round = 0; round < 2; ++round) {
        runtime.Destroy(*start());
        runtime.Tick(0.25f);
    }
    Testing::AllocationCounter counter;
    // The count covers creating the object, binding, starting and the first frame.
    start();
    EXPECT_EQ(counter.Count(), 0u);
}

namespace {

class TimelineTemplateTest : public Testing::ContentTest {};

// A root holding `stages` objects, each playing `timeline` with the tracks T0 to T8 bound to actors of its
// own, and `quiet` more playing a timeline without tracks.
std::string Stages(int stages, const std::string& timeline, int quiet) {
    std::string objects = R"({"id": 1, "name": "Stages"})";
    // The quiet players are written before the stages, so they become the first children of the
    // root; the lookup by child index in the test depends on this.
    for (int i = 0; i < quiet; ++i) {
        objects += R"(, {"name": "Quiet", "parent": {"ref": 1}, "components": [)"
                   R"({"type": "Engine::TimelinePlayer", "timeline": "timelines/Empty.asset.json"}]})";
    }
    for (int stage = 1; stage <= stages; ++stage) {
        // The ids leave a gap of 100 for each stage, and its actors start 10 above it: track 3 of
        // stage 2 is bound to actor 213. They stay distinct as long as a stage has fewer than 90
        // tracks.
        const int id = 100 * stage;
        std::string bindings;
        std::string actors;
        for (int track = 0; track < 9; ++track) {
            const std::string actor = std::to_string(id + 10 + track);
            bindings += std::string(track ? ", " : "") + R"({"track": "T)" + std::to_string(track) +
                        R"(", "target": {"ref": )" + actor + "}}";
            // Actors go into a string of their own because they are separate objects, appended
            // after the stage that they name as parent.
            actors += R"(, {"id": )" + actor + R"(, "name": "Actor", "parent": {"ref": )" +
                      std::to_string(id) + "}}";
        }
        objects += R"(, {"id": )" + std::to_string(id) + R"(, "name": "Stage", "parent": {"ref": 1}, )" +
                   R"("components": [{"type": "Engine::TimelinePlayer", "timeline": ")" + timeline +
                   R"(", "bindings": [)" + bindings + "]}]}" + actors;
    }
    return R"({"objects": [)" + objects + "]}";
}

// Tracks T0 to T8 raising their actors over a second, and `switches` more that switch T0, T1, ... on.
std::string Raising(int switches) {
    std::string tracks;
    for (int track = 0; track < 9; ++track) {
        tracks += std::string(track ? ", " : "") + R"({"name": "T)" + std::to_string(track) +
                  R"(", "animation": [{"property": "position.y", "curve": {"keys": [)" +
                  R"({"time": 0, "value": 0}, {"time": 1, "value": 1}]}}]})";
    }
    // These tracks repeat the names T0, T1 and so on, so a player gets more tracks without more
    // bindings.
    for (int track = 0; track < switches; ++track)
        tracks +=
            R"(, {"name": "T)" + std::to_string(track) + R"(", "activation": [{"start": 0, "end": 2}]})";
    return R"({"type": "Engine::Timeline", "duration": 2, "tracks": [)" + tracks + "]}";
}

}  // namespace

// A level's timeline players bind their tracks, and join the playing list, in memory their template set
// aside when it loaded: the first copy built in play asks the heap for none of it.
TEST_F(TimelineTemplateTest, TheFirstCopyOfATemplateStartsItsPlayersWithoutAllocating) {
    Write("timelines/Empty.asset.json", R"({"type": "Engine::Timeline", "duration": 2, "tracks": []})");
    Write("timelines/Narrow.asset.json", Raising(0));
    Write("timelines/Wide.asset.json", Raising(2));
    Write("templates/Narrow.template.json", Stages(3, "timelines/Narrow.asset.json", 0));
    Write("templates/Wide.template.json", Stages(3, "timelines/Wide.asset.json", 2));
    GrowListsFor(60);
    // Copies of players with as many bindings before, so that their authored lists have memory left
    // behind and the animation phase runs.
    const auto narrow = Engine::Assets::LoadTemplate<Engine::SceneObject>("templates/Narrow.template.json");
    // The narrow level has three players with nine tracks each. The wide one has five players,
    // three of them with eleven tracks, so it needs more than these copies leave behind.
    for (int round = 0; round < 2; ++round) {
        Engine::Destroy(Engine::Instantiate(narrow));
        runtime.Tick(0.02f);
    }
    // Loading happens before the counter exists, so the memory set aside here is not counted.
    const auto wide = Engine::Assets::LoadTemplate<Engine::SceneObject>("templates/Wide.template.json");

    const Testing::AllocationCounter counter;
    Engine::SceneObject& copy = Engine::Instantiate(wide);
    runtime.Tick(0.5f);
    EXPECT_EQ(counter.Count(), 0u);
    // Children 0 and 1 are the quiet players and 2 to 4 the stages, so this is the last stage.
    const Engine::Transform& stage = copy.transform().GetChild(4);
    EXPECT_TRUE(stage.GetComponent<Engine::TimelinePlayer>()->IsPlaying());
    // Child 8 is the actor of T8, the last animation track; half a second into its rise from 0 to
    // 1 it stands at one half.
    EXPECT_FLOAT_EQ(stage.GetChild(8).LocalPosition().y, 0.5f);
}
