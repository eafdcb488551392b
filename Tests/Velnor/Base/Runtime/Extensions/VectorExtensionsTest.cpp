/*
 * Pins down the small vector helpers with exact comparisons: the length in the xy plane, copies
 * with one component replaced, and conversions between 2D and ground-plane 3D vectors.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Velnor/Base/Extensions/VectorExtensions.h"

using Velnor::Base::Runtime::Extensions::VectorExtensions;

TEST(VectorExtensions, MagnitudeXYIgnoresZ) {
    struct Case {
        glm::vec3 vector;
        float expected;
    };
    // Squares that sum to perfect squares keep the lengths exact: (3, 4, 12) gives the root of 9 +
    // 16, which is 5.
    const Case cases[] = {{{3, 4, 12}, 5.0f}, {{-3, -4, 0}, 5.0f}, {{0, 0, 7}, 0.0f}, {{0, -2, 1}, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vector.x << ", " << c.vector.y << ", " << c.vector.z);
        EXPECT_EQ(VectorExtensions::MagnitudeXY(c.vector), c.expected);
    }
}

TEST(VectorExtensions, WithReplacesOneComponent) {
    // The inputs are const, so the helpers can only hand back a changed copy.
    const glm::vec2 flat{1, 2};
    EXPECT_EQ(VectorExtensions::WithX(flat, 9), glm::vec2(9, 2));
    EXPECT_EQ(VectorExtensions::WithY(flat, 9), glm::vec2(1, 9));

    const glm::vec3 full{1, 2, 3};
    EXPECT_EQ(VectorExtensions::WithX(full, 9), glm::vec3(9, 2, 3));
    EXPECT_EQ(VectorExtensions::WithY(full, 9), glm::vec3(1, 9, 3));
    EXPECT_EQ(VectorExtensions::WithZ(full, 9), glm::vec3(1, 2, 9));
}

TEST(VectorExtensions, XZConversionsUseTheGroundPlane) {
    // The 2D y component stands for the 3D z: (1, 2, 3) drops its y and becomes (1, 3), and on the
    // way back the height is a separate argument.
    EXPECT_EQ(VectorExtensions::Vector2XZ({1, 2, 3}), glm::vec2(1, 3));
    EXPECT_EQ(VectorExtensions::Vector3XZ({1, 2}, 5), glm::vec3(1, 5, 2));
}
