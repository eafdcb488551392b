/*
 * Keeps the lists of cameras and brains, and updates the brains once per step. The first Add of
 * either kind hooks the system into the camera phase of the current Runtime; removing the last one
 * leaves it hooked in, with nothing to update.
 */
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
    // Stamped even when the camera is already listed: adding it again gives it the newest stamp
    // but leaves its place in the list unchanged.
    camera.activationStamp = ++activations;
    if (std::find(cameras.begin(), cameras.end(), &camera) == cameras.end())
        cameras.push_back(&camera);
}

void VirtualCameraSystem::Remove(VirtualCamera& camera) {
    std::erase(cameras, &camera);
}

void VirtualCameraSystem::Add(CameraBrain& brain) {
    Register();
    if (!brains.Contains(&brain))
        brains.Add(&brain);
}

void VirtualCameraSystem::Remove(CameraBrain& brain) {
    brains.Remove(&brain);
}

void VirtualCameraSystem::ReserveCameras(std::size_t count) {
    reservedCameras += count;
    cameras.reserve(cameras.size() + reservedCameras);
}

void VirtualCameraSystem::ReserveBrains(std::size_t count) {
    reservedBrains += count;
    brains.Reserve(brains.SlotCount() + reservedBrains);
}

void VirtualCameraSystem::Step(float deltaTime) {
    // Walked: a brain's update calls no hooks, but stays safe should one add or remove a brain.
    brains.Walk([deltaTime](CameraBrain* brain) { brain->Update(deltaTime); });
}

}  // namespace Engine
