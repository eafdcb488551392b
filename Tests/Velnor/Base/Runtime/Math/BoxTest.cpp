/*
 * Covers Box as a plain record of center, half extents and rotation, built with or without a
 * rotation, and as an object shared through a pointer.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "Velnor/Base/Math/Box.h"

using Velnor::Base::Runtime::Math::Box;

TEST(Box, ConstructorsSetTheFieldsAndDefaultToTheIdentityRotation) {
    const glm::quat turn = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    // The second argument is half the size along each axis, so this box measures 8 by 10 by 12.
    const Box rotated({1, 2, 3}, {4, 5, 6}, turn);
    EXPECT_EQ(rotated.center, glm::vec3(1, 2, 3));
    EXPECT_EQ(rotated.halfExtents, glm::vec3(4, 5, 6));
    EXPECT_EQ(rotated.rotation, turn);

    const Box aligned({1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(aligned.center, glm::vec3(1, 2, 3));
    EXPECT_EQ(aligned.halfExtents, glm::vec3(4, 5, 6));
    // (x, y, z, w) = (0, 0, 0, 1); GLM's constructor takes w first.
    EXPECT_EQ(aligned.rotation.x, 0.0f);
    EXPECT_EQ(aligned.rotation.y, 0.0f);
    EXPECT_EQ(aligned.rotation.z, 0.0f);
    EXPECT_EQ(aligned.rotation.w, 1.0f);
}

TEST(Box, HoldersOfOneSharedBoxSeeEachOthersWrites) {
    const auto box = std::make_shared<Box>(glm::vec3(0), glm::vec3(1));
    // Copying the shared_ptr copies the pointer and not the Box, so a write through either holder
    // shows in both.
    const std::shared_ptr<Box> other = box;
    other->center = {5, 0, 0};
    EXPECT_EQ(box->center, glm::vec3(5, 0, 0));
}
