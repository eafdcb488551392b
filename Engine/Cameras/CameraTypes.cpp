#include "Engine/Cameras/CameraTypes.h"

#include "Engine/Cameras/Camera.h"
#include "Engine/Content/TypeRegistry.h"

namespace Engine {

void RegisterCameraTypes() {
    TypeRegistry::Register<Camera>();
}

}  // namespace Engine
