/*
 * Checks the signal on its own, without a runtime or cameras: Evaluate turns a time, a velocity
 * and a seed into an offset. The result depends on the arguments and the signal's settings alone,
 * so the tests can sample any time in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "Engine/Cameras/ImpulseSignal.h"

using Engine::ImpulseShape;
using Engine::ImpulseSignal;

TEST(ImpulseSignal, EveryShapeIsZeroOutsideItsDurationAndGrowsWithTheVelocity) {
    for (ImpulseShape shape : {ImpulseShape::Bump, ImpulseShape::Rumble, ImpulseShape::Explosion}) {
        SCOPED_TRACE(static_cast<int>(shape));
        ImpulseSignal signal;
        signal.shape = shape;
        signal.duration = 0.5f;
        const glm::vec3 down(0, -1, 0);
        // Both ends count as outside: time 0 and time 0.5 give exactly zero, as do times before
        // and after.
        EXPECT_EQ(signal.Evaluate(0.0f, down, 3), glm::vec3(0.0f));
        EXPECT_EQ(signal.Evaluate(-0.1f, down, 3), glm::vec3(0.0f));
        EXPECT_EQ(signal.Evaluate(0.5f, down, 3), glm::vec3(0.0f));
        EXPECT_EQ(signal.Evaluate(2.0f, down, 3), glm::vec3(0.0f));
        // A zero velocity has no direction, and the result must still be zero, not NaN.
        EXPECT_EQ(signal.Evaluate(0.1f, glm::vec3(0.0f), 3), glm::vec3(0.0f));

        float largest = 0.0f;
        for (float time = 0.01f; time < 0.5f; time += 0.01f) {
            const glm::vec3 once = signal.Evaluate(time, down, 3);
            // Doubling the velocity doubles the offset at each sampled time, so the response is
            // linear in speed.
            EXPECT_LT(glm::distance(signal.Evaluate(time, down * 2.0f, 3), once * 2.0f), 1e-5f);
            largest = std::max(largest, glm::length(once));
        }
        // Without this, a signal that is zero throughout would pass every check above.
        EXPECT_GT(largest, 0.1f);
    }
}

TEST(ImpulseSignal, ABumpPushesAlongTheVelocityAndPeaksHalfway) {
    ImpulseSignal bump;
    bump.amplitude = 0.5f;
    bump.duration = 1.0f;
    // At the peak the offset is amplitude times velocity: 0.5 * 2 = 1 along -Z.
    EXPECT_LT(glm::distance(bump.Evaluate(0.5f, {0, 0, -2}, 0), glm::vec3(0, 0, -1)), 1e-6f);
    EXPECT_LT(glm::length(bump.Evaluate(0.25f, {0, 0, -2}, 0)), 1.0f);
}

TEST(ImpulseSignal, TheSeedChoosesTheRumbleAndTheSameSeedRepeatsIt) {
    ImpulseSignal rumble;
    rumble.shape = ImpulseShape::Rumble;
    const glm::vec3 velocity(0, -1, 0);
    EXPECT_EQ(rumble.Evaluate(0.1f, velocity, 42), rumble.Evaluate(0.1f, velocity, 42));
    // Sampled inside the duration, since outside it both seeds would give zero and compare equal.
    EXPECT_NE(rumble.Evaluate(0.1f, velocity, 42), rumble.Evaluate(0.1f, velocity, 43));
}
