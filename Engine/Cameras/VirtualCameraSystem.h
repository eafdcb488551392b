#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/WalkedList.h"

namespace Engine {

class VirtualCamera;
class CameraBrain;

// The active virtual cameras and brains of one Runtime. Once the first one registers, it steps every active
// brain in the camera phase of each frame (after OnAfterFrame), in the order the brains became active.
class VirtualCameraSystem final : public RuntimeService, public FrameSystem {
public:
    // Called by virtual cameras and brains as they are enabled and disabled.
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);
    // Room for `count` more on top of those reserved before and those in the list.
    void ReserveCameras(std::size_t count);
    void ReserveBrains(std::size_t count);

    // In the order they became active.
    const std::vector<VirtualCamera*>& Cameras() const { return cameras; }
    const WalkedList<CameraBrain*>& Brains() const { return brains; }

    void Step(float deltaTime) override;

private:
    void Register();

    std::vector<VirtualCamera*> cameras;
    WalkedList<CameraBrain*> brains;
    std::size_t reservedCameras = 0;
    std::size_t reservedBrains = 0;
    std::uint64_t activations = 0;
    bool registered = false;
};

}  // namespace Engine
