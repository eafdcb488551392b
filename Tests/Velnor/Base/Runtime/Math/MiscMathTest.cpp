/*
 * Fixes the exact behaviour of the angle, rounding and 2D rotation helpers with tables of inputs
 * and results. The rounding functions share one scheme: divide by the step, round the quotient,
 * multiply back. The tables therefore concentrate on ties, negative values and the limits of
 * floats and 32-bit integers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Velnor/Base/Math/MiscMath.h"

using Velnor::Base::Runtime::Math::MiscMath;

TEST(MiscMath, GetShortAngleTakesOneStepDownFromAbove180) {
    struct Case {
        float angle;
        float expected;
    };
    // Values above 180 lose 360 once: 190 gives -170 and 540 gives 180. Exactly 180 stays, and
    // -190 is not lifted into the range.
    const Case cases[] = {{190, -170}, {540, 180}, {-190, -190}, {180, 180}, {181, -179}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(MiscMath::GetShortAngle(c.angle), c.expected);
    }
}

TEST(MiscMath, RoundToSendsHalvesToTheEvenQuotient) {
    struct Case {
        float f;
        float roundTo;
        float expected;
    };
    const Case cases[] = {
        {2.5f, 1, 2},
        {3.5f, 1, 4},
        {-2.5f, 1, -2},
        {-3.5f, 1, -4},
        {12.5f, 5, 10},  // 12.5 / 5 = 2.5 rounds to 2
        {17.5f, 5, 20},
        {2.4f, 1, 2},
        {-2.6f, 1, -3},
        {-2.4f, 1, -2},
        {0.75f, 0.5f, 1},             // 0.75 / 0.5 = 1.5 rounds to 2
        {0.49999997f, 1, 0},          // just below a half: in floats q + 0.5 would round up to 1
        {8388609.0f, 1, 8388609.0f},  // an odd integer beyond 2^23 stays itself
        {-8388609.0f, 1, -8388609.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << " to " << c.roundTo);
        EXPECT_EQ(MiscMath::RoundTo(c.f, c.roundTo), c.expected);
    }
}

TEST(MiscMath, IntegerFormsTakeTheQuotientInFloatsAndMultiplyInIntegers) {
    struct Case {
        const char* name;
        // RoundToInt, FloorToInt and CeilToInt have the same signature, so one table can call them
        // through a function pointer.
        std::int32_t (*function)(float, std::int32_t);
        float f;
        std::int32_t divisor;
        std::int32_t expected;
    };
    // For instance, -7 / 5 is -1.4: FloorToInt goes down to -2 and returns -10, while CeilToInt
    // goes up to -1 and returns -5.
    const Case cases[] = {
        {"RoundToInt", &MiscMath::RoundToInt, 12.5f, 5, 10},
        {"RoundToInt", &MiscMath::RoundToInt, 17.5f, 5, 20},
        {"RoundToInt", &MiscMath::RoundToInt, -7.5f, 5, -10},  // -1.5 goes to -2
        {"RoundToInt", &MiscMath::RoundToInt, 13.0f, 5, 15},
        {"FloorToInt", &MiscMath::FloorToInt, -7.0f, 5, -10},
        {"FloorToInt", &MiscMath::FloorToInt, 9.9f, 5, 5},
        {"CeilToInt", &MiscMath::CeilToInt, 7.0f, 5, 10},
        {"CeilToInt", &MiscMath::CeilToInt, -7.0f, 5, -5},
        {"CeilToInt", &MiscMath::CeilToInt, 10.0f, 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << "(" << c.f << ", " << c.divisor << ")");
        EXPECT_EQ(c.function(c.f, c.divisor), c.expected);
    }
}

TEST(MiscMath, FloorToAndCeilToStepToTheMultipleBelowOrAbove) {
    EXPECT_EQ(MiscMath::FloorTo(7.5f, 2), 6.0f);
    // -0.5 / 0.25 is exactly -2, so a value already on a multiple stays put; -0.6 / 0.25 is -2.4
    // and goes down to -3, which is -0.75.
    EXPECT_EQ(MiscMath::FloorTo(-0.5f, 0.25f), -0.5f);
    EXPECT_EQ(MiscMath::FloorTo(-0.6f, 0.25f), -0.75f);
    EXPECT_EQ(MiscMath::CeilTo(7.5f, 2), 8.0f);
    EXPECT_EQ(MiscMath::CeilTo(-7.5f, 2), -6.0f);
}

TEST(MiscMath, IntegerResultsOutsideThe32BitRangeThrow) {
    // The largest 32-bit signed value is 2147483647, so 3e9 does not fit even with a step of 1.
    EXPECT_THROW(MiscMath::RoundToInt(3e9f, 1), std::out_of_range);
    EXPECT_THROW(MiscMath::FloorToInt(1.0f, 0), std::out_of_range);   // the quotient is infinite
    // The quotient is -1.5e9, which is in range, but multiplied by 2 it is -3e9. The range has to
    // be checked after the multiplication too.
    EXPECT_THROW(MiscMath::RoundToInt(-3e9f, 2), std::out_of_range);  // the quotient fits, the product not
}

TEST(MiscMath, LookRotation2DTurnsUpOntoTheDirectionAboutZ) {
    struct Case {
        glm::vec2 direction;
        glm::vec3 up;
    };
    const Case cases[] = {
        {{0, 1}, {0, 1, 0}},   {{1, 0}, {1, 0, 0}},       {{-1, 0}, {-1, 0, 0}},
        {{0, -1}, {0, -1, 0}}, {{3, 4}, {0.6f, 0.8f, 0}},  // the direction need not be unit length
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << ", " << c.direction.y);
        const glm::quat rotation = MiscMath::LookRotation2D(c.direction);
        const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
        const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
        EXPECT_NEAR(up.x, c.up.x, 1e-6f);
        EXPECT_NEAR(up.y, c.up.y, 1e-6f);
        EXPECT_NEAR(up.z, 0.0f, 1e-6f);
        // Forward has to stay on +z. For (0, -1), a half turn about x would also bring up onto the
        // direction, but it would flip forward to -z.
        EXPECT_NEAR(forward.z, 1.0f, 1e-6f);
        EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-6f);
    }
}
