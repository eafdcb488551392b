/*
 * Checks how impulses fired by a source shake the real camera through a listener on a virtual
 * camera. Each test builds a rig, adds the listener, ticks once, fires an impulse at a given point
 * and velocity, then ticks on and compares the real camera's position with the resting one. The
 * offset must appear only in the output: the virtual camera's own state stays as it was.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CameraRig.h"
#include "Engine/Cameras/ImpulseListener.h"
#include "Engine/Cameras/ImpulseSource.h"
#include "Engine/Core/Objects.h"

using CameraTesting::CameraRig;
using CameraTesting::ExpectNear;
using Engine::ImpulseShape;
using Engine::Runtime;

namespace {

// Settings not given here keep the signal's defaults. The source's own position does not matter,
// because the tests pass the origin when they fire.
Engine::ImpulseSource& MakeSource(Runtime& runtime, ImpulseShape shape, float duration) {
    auto& source = runtime.CreateObject("Source").AddComponent<Engine::ImpulseSource>();
    Engine::ImpulseSignal signal;
    signal.shape = shape;
    signal.duration = duration;
    source.SetSignal(signal);
    return source;
}

// The real camera's positions over `frames` frames of 1/60 s, with a rumble fired at the start.
std::vector<glm::vec3> RumbleSeenWithSeed(std::int32_t seed, int frames) {
    // A runtime of its own for each call, so two runs share no state and can differ only through
    // the seed.
    Runtime runtime;
    CameraRig rig(runtime);
    rig.AddCamera("Shaken", {}).sceneObject().AddComponent<Engine::ImpulseListener>();
    Engine::ImpulseSource& source = MakeSource(runtime, ImpulseShape::Rumble, 1.0f);
    source.SetSeed(seed);
    runtime.Tick(1 / 60.f);
    source.GenerateImpulseAt({}, {0, -1, 0});
    std::vector<glm::vec3> seen;
    for (int i = 0; i < frames; ++i) {
        runtime.Tick(1 / 60.f);
        // Read after the tick, so the first entry already lies one frame into the rumble.
        seen.push_back(rig.Shown());
    }
    return seen;
}

}  // namespace

TEST(ImpulseListener, AShakeMovesTheRealCameraAndSettlesBackWithoutTouchingTheCamerasState) {
    for (ImpulseShape shape : {ImpulseShape::Bump, ImpulseShape::Rumble, ImpulseShape::Explosion}) {
        SCOPED_TRACE(static_cast<int>(shape));
        Runtime runtime;
        CameraRig rig(runtime);
        Engine::VirtualCamera& camera = rig.AddCamera("Shaken", {2, 3, 4});
        camera.sceneObject().AddComponent<Engine::ImpulseListener>();
        Engine::ImpulseSource& source = MakeSource(runtime, shape, 0.5f);
        runtime.Tick(1 / 60.f);

        source.GenerateImpulseAt({0, 0, 0}, {0, -1, 0});
        float largest = 0.0f;
        // The impulse lasts 0.5 s, or 30 frames, so 29 frames stay inside it. The peak is
        // collected over all of them because the shapes reach it at different times.
        for (int i = 0; i < 29; ++i) {
            runtime.Tick(1 / 60.f);
            largest = std::max(largest, glm::distance(rig.Shown(), glm::vec3(2, 3, 4)));
            // Checked during the shake: an offset written into the state would build up from frame
            // to frame.
            ExpectNear(camera.State().position, {2, 3, 4});
        }
        EXPECT_GT(largest, 0.1f);
        // Two more frames bring the time to 31 / 60 s, safely past the end even if the summed
        // frame times are slightly off.
        runtime.Tick(1 / 60.f);
        runtime.Tick(1 / 60.f);
        // Exact on purpose: a finished impulse has to leave no remainder.
        EXPECT_EQ(rig.Shown(), glm::vec3(2, 3, 4));
        EXPECT_EQ(camera.OutputState().position, camera.State().position);
    }
}

TEST(ImpulseListener, HearsOnlyItsChannelsWithItsGainFadingWithDistance) {
    struct Case {
        const char* name;
        std::uint32_t mask;
        float gain;
        // Zero means no limit: the first case fires from 100 units away and is still felt at full
        // strength.
        float range;
        glm::vec3 origin;  // where the impulse is fired; the camera stands at (0, 0, 0)
        float expected;    // displacement along the velocity at the bump's peak
    };
    // Halfway out, at distance 5 of range 10, the expected 0.5 is the gain of 2 times a quarter,
    // so strength falls with the square, (1 - 5 / 10)², not in a straight line. At distance 10
    // nothing is left.
    const std::vector<Case> cases = {
        {"full strength", 0xFFFFFFFFu, 1.0f, 0.0f, {100, 0, 0}, 1.0f},
        {"other channel", 0x2u, 1.0f, 0.0f, {0, 0, 0}, 0.0f},
        {"gain", 0x1u, 2.0f, 0.0f, {0, 0, 0}, 2.0f},
        {"halfway out of range", 0x1u, 2.0f, 10.0f, {0, 5, 0}, 0.5f},
        {"out of range", 0x1u, 1.0f, 10.0f, {0, 0, 10}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        CameraRig rig(runtime);
        auto& listener = rig.AddCamera("Shaken", {}).sceneObject().AddComponent<Engine::ImpulseListener>();
        listener.SetChannelMask({c.mask});
        listener.SetGain(c.gain);
        listener.SetRange(c.range);
        Engine::ImpulseSource& source = MakeSource(runtime, ImpulseShape::Bump, 1.0f);
        // Steps of 0.25 s are exact in binary, so the two ticks after firing add up to exactly 0.5
        // s.
        runtime.Tick(0.25f);
        // The velocity has length 1, so the displacement at the peak is just gain times fading.
        source.GenerateImpulseAt(c.origin, {0, 0, -1});
        runtime.Tick(0.25f);
        runtime.Tick(0.25f);  // half the bump's duration: its peak
        ExpectNear(rig.Shown(), {0, 0, -c.expected});
    }
}

TEST(ImpulseListener, ImpulsesOfTheSameSeedShakeTheSameWay) {
    const std::vector<glm::vec3> first = RumbleSeenWithSeed(7, 30);
    // Compared exactly over 30 frames, half of the one second rumble, so the motion must depend on
    // nothing but the seed and the frame times.
    EXPECT_EQ(RumbleSeenWithSeed(7, 30), first);
    EXPECT_NE(RumbleSeenWithSeed(8, 30), first);
}

TEST(ImpulseListener, ADisabledListenerAddsNothing) {
    Runtime runtime;
    CameraRig rig(runtime);
    auto& listener = rig.AddCamera("Shaken", {}).sceneObject().AddComponent<Engine::ImpulseListener>();
    listener.SetEnabled(false);
    Engine::ImpulseSource& source = MakeSource(runtime, ImpulseShape::Bump, 1.0f);
    runtime.Tick(0.25f);
    source.GenerateImpulseAt({}, {0, 0, -1});
    // The bump is a quarter through and still running, so it has not simply ended.
    runtime.Tick(0.25f);
    EXPECT_EQ(rig.Shown(), glm::vec3(0.0f));
}

TEST(ImpulseListener, AListenerAddedAfterTheCamerasFirstUpdatesShakesItAndOneDestroyedStops) {
    Runtime runtime;
    CameraRig rig(runtime);
    Engine::VirtualCamera& camera = rig.AddCamera("Shaken", {2, 3, 4});
    // Ten seconds outlast the few frames of this test, so the rumble is playing at every check
    // below.
    Engine::ImpulseSource& source = MakeSource(runtime, ImpulseShape::Rumble, 10.0f);
    runtime.Tick(1 / 60.f);
    source.GenerateImpulseAt({0, 0, 0}, {0, -1, 0});
    runtime.Tick(1 / 60.f);
    ExpectNear(rig.Shown(), {2, 3, 4});

    // Added while the impulse is already under way: it must pick up a running impulse, and the
    // camera must notice a listener that was absent on its earlier updates.
    auto& listener = camera.sceneObject().AddComponent<Engine::ImpulseListener>();
    runtime.Tick(1 / 60.f);
    EXPECT_GT(glm::distance(rig.Shown(), glm::vec3(2, 3, 4)), 1e-4f);

    Engine::DestroyImmediate(listener);
    runtime.Tick(1 / 60.f);
    // The tolerance is a hundred times smaller than the movement required above, so a leftover
    // shake cannot pass as rest.
    ExpectNear(rig.Shown(), {2, 3, 4}, 1e-6f);
}
