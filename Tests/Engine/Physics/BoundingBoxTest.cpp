#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoundingBox.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/SphereCollider.h"

// Rays from all around a moved, turned and scaled collider: every point they hit lies in its box, and the
// box is not much larger than the shape.
TEST(BoundingBox, HoldsEveryPointRaysHitOnEachKindOfCollider) {
    struct Case {
        const char* kind;
        std::function<Engine::Collider&(Engine::SceneObject&)> add;
    };
    const Case cases[] = {
        {"box",
         [](Engine::SceneObject& o) -> Engine::Collider& {
             auto& box = o.AddComponent<Engine::BoxCollider>();
             box.SetSize({1.0f, 0.5f, 2.0f});
             box.SetCenter({0.2f, 0.0f, -0.3f});
             return box;
         }},
        {"sphere",
         [](Engine::SceneObject& o) -> Engine::Collider& {
             auto& sphere = o.AddComponent<Engine::SphereCollider>();
             sphere.SetRadius(0.7f);
             return sphere;
         }},
        {"capsule",
         [](Engine::SceneObject& o) -> Engine::Collider& {
             auto& capsule = o.AddComponent<Engine::CapsuleCollider>();
             capsule.SetRadius(0.3f);
             capsule.SetHeight(2.0f);
             return capsule;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Engine::Runtime runtime;
        Engine::SceneObject& object = runtime.CreateObject(c.kind);
        object.transform().SetPosition({3.0f, -1.0f, 2.0f});
        object.transform().SetRotation(glm::angleAxis(0.6f, glm::normalize(glm::vec3(1, 2, 3))));
        object.transform().SetLocalScale({1.5f, 0.8f, 2.5f});
        const Engine::Collider& collider = c.add(object);
        const Engine::BoundingBox bound = Engine::BoundingBox::Of(collider);
        int hits = 0;
        float farthest = 0.0f;
        for (int i = 0; i < 200; ++i) {
            // Directions spread over the sphere (a golden-angle spiral), aimed near the centre.
            const float z = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 200.0f;
            const float around = 2.399963f * static_cast<float>(i);
            const float r = std::sqrt(1.0f - z * z);
            const glm::vec3 outward{r * std::cos(around), r * std::sin(around), z};
            const glm::vec3 aim = bound.center + 0.3f * glm::vec3(outward.y, outward.z, outward.x);
            const glm::vec3 from = bound.center + outward * 10.0f;
            Engine::RaycastHit hit;
            if (!Engine::Physics::Raycast({from, aim - from}, hit, 20.0f))
                continue;
            ++hits;
            const glm::vec3 local = glm::conjugate(bound.rotation) * (hit.point - bound.center);
            farthest = std::max(farthest, glm::length(local / bound.halfExtents));
            EXPECT_TRUE(bound.Meets(from, hit.point));
            EXPECT_TRUE(bound.Meets(hit.point, hit.point));
        }
        EXPECT_GT(hits, 150);
        EXPECT_GT(farthest, 0.9f) << "the box is no loose bound";
    }
}

TEST(BoundingBox, ASegmentMeetsItOnlyWhereItComesWithinTheTurnedBox) {
    // 4 x 2 x 2, turned a quarter about Z: 2 wide along X and 4 along Y.
    const Engine::BoundingBox bound{
        {0.0f, 0.0f, 0.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)), {2.0f, 1.0f, 1.0f}};
    struct Case {
        glm::vec3 from;
        glm::vec3 to;
        bool meets;
    };
    const Case cases[] = {
        {{-3, 1.5f, 0}, {3, 1.5f, 0}, true},   // through, along its long side
        {{1.5f, -3, 0}, {1.5f, 3, 0}, false},  // past, beside its short side
        {{0, 3, 0}, {0, 2.5f, 0}, false},      // pointing at it, ending short
        {{0, 3, 0}, {0, 1.5f, 0}, true},       // ending inside
        {{0.5f, 0, 0}, {0.5f, 0, 0}, true},    // standing still inside
        {{1.5f, 0, 0}, {1.5f, 0, 0}, false},   // standing still outside
        {{-2, 2.5f, 0}, {2, 2.5f, 0}, false},  // parallel to a face, outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y);
        EXPECT_EQ(bound.Meets(c.from, c.to), c.meets);
    }
}
