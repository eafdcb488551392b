#pragma once
#include <vector>

#include "Engine/Core/Runtime.h"

namespace Engine {

class Camera;

// Every camera of one Runtime, from construction to destruction, so that finding the main camera walks
// the cameras rather than the scene and allocates nothing.
class CameraRegistry final : public RuntimeService {
public:
    void Add(Camera& camera);
    void Remove(Camera& camera);

    // The first camera marked main that is alive, enabled and on an active object, in hierarchy order
    // (active scene, then the kept scene; depth first; components in their order on the object).
    Camera* Main() const;

private:
    std::vector<Camera*> cameras;
};

}  // namespace Engine
