/*
 * Builds the scene that camera tests share: one object holds the real camera and its brain, and
 * each virtual camera gets an object of its own. A test adds cameras, ticks the runtime, then
 * reads back where the real camera stands and which virtual camera is live.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/string_cast.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Cameras/CameraBrain.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace CameraTesting {

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "actual " << glm::to_string(actual) << ", expected " << glm::to_string(expected);
}

// A real camera with a brain on one object, and virtual cameras placed around it.
struct CameraRig {
    explicit CameraRig(Engine::Runtime& runtime,
                       Engine::BlendDefinition blend = {Engine::BlendStyle::Cut, 0.0f})
        : runtime(runtime), object(runtime.CreateObject("Main Camera")) {
        camera = &object.AddComponent<Engine::Camera>();
        camera->SetMain(true);
        brain = &object.AddComponent<Engine::CameraBrain>();
        brain->SetDefaultBlend(blend);
    }

    // The holder is created inactive, and SetActive comes last, so position and priority are
    // already in place when the camera first becomes active. Activating earlier would expose a
    // camera at default settings.
    Engine::VirtualCamera& AddCamera(const std::string& name, glm::vec3 position, std::int32_t priority = 0,
                                     bool active = true) {
        Engine::SceneObject& holder = runtime.CreateObject(name, nullptr, false);
        holder.transform().SetPosition(position);
        auto& added = holder.AddComponent<Engine::VirtualCamera>();
        added.SetPriority(priority);
        holder.SetActive(active);
        return added;
    }

    glm::vec3 Shown() const { return camera->transform().Position(); }
    std::string LiveName() const {
        const Engine::VirtualCamera* live = brain->LiveCamera();
        return live ? live->sceneObject().Name() : std::string("none");
    }

    // Borrowed, like the members below: the rig destroys nothing, so the runtime must outlive it.
    Engine::Runtime& runtime;
    Engine::SceneObject& object;
    Engine::Camera* camera;
    Engine::CameraBrain* brain;
};

}  // namespace CameraTesting
