#include "Engine/Cameras/VirtualCameraSystem.h"

#include <algorithm>

#include "Engine/Cameras/CameraBrain.h"
#include "Engine/Cameras/VirtualCamera.h"

namespace Engine {

void VirtualCameraSystem::Register() {
    if (registered)
        return;
    Runtime::Current().AddSystem(FramePhase::Cameras, *this);
    registered = true;
}

void VirtualCameraSystem::Add(VirtualCamera& camera) {
    Register();
    camera.activationStamp = ++activations;
    if (std::find(cameras.begin(), cameras.end(), &camera) == cameras.end())
        cameras.push_back(&camera);
}

void VirtualCameraSystem::Remove(VirtualCamera& camera) {
    std::erase(cameras, &camera);
}

void VirtualCameraSystem::Add(CameraBrain& brain) {
    Register();
    if (std::find(brains.begin(), brains.end(), &brain) == brains.end())
        brains.push_back(&brain);
}

void VirtualCameraSystem::Remove(CameraBrain& brain) {
    std::erase(brains, &brain);
}

void VirtualCameraSystem::Step(float deltaTime) {
    // By index: a brain's update calls no hooks, but stays safe should one remove a brain.
    for (std::size_t i = 0; i < brains.size(); ++i)
        brains[i]->Update(deltaTime);
}

}  // namespace Engine
