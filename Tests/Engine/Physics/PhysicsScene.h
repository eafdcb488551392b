#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/RigidBody.h"

namespace PhysicsTesting {

// A box collider of the given size on a new object at `position`.
inline Engine::BoxCollider& AddBox(Engine::Runtime& runtime, const std::string& name,
                                   const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f),
                                   Engine::Transform* parent = nullptr) {
    Engine::SceneObject& object = runtime.CreateObject(name, parent);
    object.transform().SetPosition(position);
    Engine::BoxCollider& box = object.AddComponent<Engine::BoxCollider>();
    box.SetSize(size);
    return box;
}

// A simulated body with a unit box collider at `position`.
inline Engine::RigidBody& AddBody(Engine::Runtime& runtime, const std::string& name,
                                  const glm::vec3& position, Engine::Transform* parent = nullptr) {
    Engine::BoxCollider& box = AddBox(runtime, name, position, glm::vec3(1.0f), parent);
    return box.sceneObject().AddComponent<Engine::RigidBody>();
}

// Runs whole physics steps: one frame of exactly one fixed step each.
inline void Steps(Engine::Runtime& runtime, int count) {
    for (int i = 0; i < count; ++i)
        runtime.Tick(runtime.FixedDeltaTime());
}

}  // namespace PhysicsTesting
