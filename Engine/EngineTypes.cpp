/*
 * Fills the TypeRegistry in one pass: the base object classes, FillMethod and Image are registered
 * here directly, then each module adds its own types through its own function.
 */
#include "Engine/EngineTypes.h"

#include "Engine/Animation/AnimationTypes.h"
#include "Engine/Animation/TimelineTypes.h"
#include "Engine/Audio/AudioTypes.h"
#include "Engine/Cameras/CameraTypes.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/DataAsset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/InputTypes.h"
#include "Engine/Particles/ParticleTypes.h"
#include "Engine/Physics/PhysicsTypes.h"
#include "Engine/Rendering/RenderingTypes.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/UiTypes.h"

namespace Engine {

void RegisterEngineTypes() {
    TypeRegistry::Register<Object>();
    // The string is the registered name and is independent of the C++ identifier: renaming the
    // method in C++ leaves the name as it is until the string is changed too.
    TypeRegistry::Register<SceneObject>(
        [](TypeBuilder<SceneObject>& type) { type.Method<&SceneObject::SetActive>("SetActive"); });
    TypeRegistry::Register<Component>(
        [](TypeBuilder<Component>& type) { type.Method<&Component::SetEnabled>("SetEnabled"); });
    TypeRegistry::Register<Transform>();
    TypeRegistry::Register<DataAsset>();
    // The pairs are written out by hand, so a value added to FillMethod has no registered name
    // until it is listed here.
    TypeRegistry::RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                            {"Vertical", FillMethod::Vertical},
                                            {"Radial", FillMethod::Radial}});
    TypeRegistry::Register<Image>();
    RegisterPhysicsTypes();
    RegisterRenderingTypes();
    RegisterParticleTypes();
    RegisterCameraTypes();
    RegisterInputTypes();
    RegisterUiTypes();
    RegisterAnimationTypes();
    RegisterTimelineTypes();
    RegisterAudioTypes();
}

}  // namespace Engine
