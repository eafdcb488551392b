/*
 * Checks that ApplyDrag slows each velocity axis by its own drag over one fixed time step, and
 * that it throws when there is no body.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/RigidBody.h"
#include "Velnor/Base/Extensions/RigidBodyExtensions.h"

using Engine::RigidBody;
using Engine::Runtime;
using Velnor::Base::Runtime::Extensions::RigidBodyExtensions;

TEST(RigidBodyExtensions, ApplyDragScalesEachAxisByOneStep) {
    Engine::RuntimeSettings settings;
    // A quarter is exact in binary, so the results can be compared without a tolerance.
    settings.fixedDeltaTime = 0.25f;
    Runtime runtime(settings);
    RigidBody& body = runtime.CreateObject("body").AddComponent<RigidBody>();
    body.SetUseGravity(false);

    struct Case {
        const char* name;
        glm::vec3 drag;
        glm::vec3 expected;
    };
    const glm::vec3 start{4, -2, 8};
    // Each axis becomes v * (1 - drag * 0.25): drag {1, 2, 3} gives 4 * 0.75 = 3, -2 * 0.5 = -1
    // and 8 * 0.25 = 2.
    const Case cases[] = {
        {"no drag", {0, 0, 0}, start},
        {"drag.x times dt is one", {4, 0, 0}, {0, -2, 8}},
        {"per axis", {1, 2, 3}, {3, -1, 2}},
        {"negative drag speeds up", {-4, 0, 0}, {8, -2, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one body, so the velocity left by the previous case has to be replaced.
        body.SetVelocity(start);
        RigidBodyExtensions::ApplyDrag(body, c.drag);
        EXPECT_EQ(body.Velocity(), c.expected);
    }
}

TEST(RigidBodyExtensions, MissingBodyIsAMissingReference) {
    Runtime runtime;
    EXPECT_THROW(RigidBodyExtensions::ApplyDrag(nullptr, {1, 1, 1}), Engine::MissingReference);
}
