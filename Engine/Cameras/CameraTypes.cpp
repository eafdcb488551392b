/*
 * Tells the type registry about the camera components, the structs they hold and the enums those
 * use. Value types come before the types that have them as fields: LensSettings before
 * VirtualCamera, BlendDefinition before CustomBlend, and ImpulseShape before ImpulseSignal before
 * ImpulseSource.
 */
#include "Engine/Cameras/CameraTypes.h"

#include "Engine/Cameras/BlendDefinition.h"
#include "Engine/Cameras/Camera.h"
#include "Engine/Cameras/CameraBrain.h"
#include "Engine/Cameras/CustomBlend.h"
#include "Engine/Cameras/ImpulseListener.h"
#include "Engine/Cameras/ImpulseSignal.h"
#include "Engine/Cameras/ImpulseSource.h"
#include "Engine/Cameras/LensSettings.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Content/TypeRegistry.h"

namespace Engine {

void RegisterCameraTypes() {
    TypeRegistry::Register<Camera>();
    TypeRegistry::Register<LensSettings>();
    // Enumerators are paired with explicit strings, so renaming one in C++ leaves its registered
    // name as it was.
    TypeRegistry::RegisterEnum<BlendStyle>(
        {{"Cut", BlendStyle::Cut}, {"EaseInOut", BlendStyle::EaseInOut}, {"Linear", BlendStyle::Linear}});
    TypeRegistry::Register<BlendDefinition>();
    TypeRegistry::Register<CustomBlend>();
    TypeRegistry::Register<VirtualCamera>();
    TypeRegistry::Register<CameraBrain>();
    TypeRegistry::RegisterEnum<ImpulseShape>({{"Bump", ImpulseShape::Bump},
                                              {"Rumble", ImpulseShape::Rumble},
                                              {"Explosion", ImpulseShape::Explosion}});
    TypeRegistry::Register<ImpulseSignal>();
    TypeRegistry::Register<ImpulseSource>();
    TypeRegistry::Register<ImpulseListener>();
}

}  // namespace Engine
