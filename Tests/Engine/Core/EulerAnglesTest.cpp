/*
 * Turns angles in degrees into quaternions and back again. The results are compared as rotations
 * as well as angles, since different angles can describe the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/EulerAngles.h"

using Engine::EulerAngles;

namespace {

// 1 when two unit quaternions are the same rotation (q and -q alike).
float Agreement(const glm::quat& a, const glm::quat& b) {
    // The dot product is the cosine of half the angle between the two rotations, so a limit of 1 -
    // 1e-6 lets them differ by about 0.16 degrees.
    return std::abs(glm::dot(a, b));
}

}  // namespace

TEST(EulerAngles, BuildsTheRotationOfXThenYThenZAboutTheFixedAxes) {
    const glm::vec3 degrees{10.0f, 20.0f, 30.0f};
    // In a quaternion product the rightmost factor turns first, so x stands last here.
    const glm::quat expected = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)) *
                               glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0));
    EXPECT_GT(Agreement(EulerAngles::ToRotation(degrees), expected), 1.0f - 1e-6f);
}

TEST(EulerAngles, AnglesReadBackGiveTheRotationTheyWereReadFrom) {
    struct Case {
        glm::vec3 degrees;
        glm::vec3 read;  // the angles expected back
    };
    // The last case reads back as other angles for the same rotation, with y brought within -90 to
    // 90.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},     {{-170, 45, 120}, {-170, 45, 120}},
        {{10, 90, 0}, {10, 90, 0}},       {{10, -90, 0}, {10, -90, 0}},
        {{0, 90, 0}, {0, 90, 0}},         {{40, 90, 30}, {10, 90, 0}},  // at y = 90 only x - z counts
        {{40, -90, 30}, {70, -90, 0}},                                  // at y = -90 only x + z counts
        {{10, 89.9f, 5}, {10, 89.9f, 5}}, {{0, 0, 0}, {0, 0, 0}},
        {{0, 180, 0}, {180, 0, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees.x << ", " << c.degrees.y << ", " << c.degrees.z);
        const glm::quat rotation = EulerAngles::ToRotation(c.degrees);
        const glm::vec3 read = EulerAngles::FromRotation(rotation);
        // The remainder drops whole turns: -180 read where 180 is expected differs by -360, which
        // becomes 0.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(std::remainder(read[axis] - c.read[axis], 360.0f), 0.0f, 2e-3f) << axis;
        EXPECT_GT(Agreement(EulerAngles::ToRotation(read), rotation), 1.0f - 1e-6f);
    }
}

TEST(EulerAngles, EveryRotationReadsBackToItself) {
    // The step of 7.5 is exact in a float, so y reaches both -90 and 90.
    for (float y = -90.0f; y <= 90.0f; y += 7.5f) {
        for (float x = -180.0f; x < 180.0f; x += 35.0f) {
            const glm::quat rotation = EulerAngles::ToRotation({x, y, 25.0f - x});
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            EXPECT_GT(Agreement(EulerAngles::ToRotation(EulerAngles::FromRotation(rotation)), rotation),
                      1.0f - 1e-6f);
        }
    }
}
