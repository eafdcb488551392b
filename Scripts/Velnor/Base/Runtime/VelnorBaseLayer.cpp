/*
 * Makes the foundation library's types known to the engine's type registry and ties the central
 * bus to the life of each runtime. RegisterLayer is the one entry point: it registers the engine's
 * own types, then the library's, then adds the bus hooks. The helpers above it keep no state; what
 * they add lives in the registry and in Engine::Runtime.
 */
#include "Velnor/Base/VelnorBaseLayer.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/EngineTypes.h"
#include "Velnor/Base/CentralBus.h"
#include "Velnor/Base/Components/ActivateOnKeypress.h"
#include "Velnor/Base/Components/CameraEventRelay.h"
#include "Velnor/Base/Components/CameraShakeCollection.h"
#include "Velnor/Base/Components/CameraSystem.h"
#include "Velnor/Base/Components/GameMode.h"
#include "Velnor/Base/Components/GameModeController.h"
#include "Velnor/Base/Components/PositionAndRotationUpdaterBase.h"
#include "Velnor/Base/Components/RagdollController.h"
#include "Velnor/Base/Components/ShakeConfig.h"
#include "Velnor/Base/Components/SimpleImpulseShakeManager.h"
#include "Velnor/Base/Follow.h"
#include "Velnor/Base/Math/MinMax.h"
#include "Velnor/Base/Math/StackCalc.h"
#include "Velnor/Base/Ui/BasePanel.h"
#include "Velnor/Base/Ui/UiElementsCollection.h"
#include "Velnor/Base/Ui/UiManager.h"
#include "Velnor/Base/Values/BoolValueListener.h"
#include "Velnor/Base/Values/ColorValueListener.h"
#include "Velnor/Base/Values/FloatValueListener.h"
#include "Velnor/Base/Values/IntValueListener.h"
#include "Velnor/Base/Values/PositionAndRotationValueListener.h"
#include "Velnor/Base/Values/QuaternionValueListener.h"
#include "Velnor/Base/Values/StringValueListener.h"
#include "Velnor/Base/Values/Vector2ValueListener.h"
#include "Velnor/Base/Values/Vector3ValueListener.h"
#include "Velnor/Base/VelnorGlobal.h"
#include "Velnor/Runner/SegmentPositioner.h"

namespace Velnor::Base {
namespace {

// One value asset and its listener component.
template <class Value, class Listener>
void RegisterValuePair() {
    // Content needs both halves, the asset that holds the value and the component that reacts to
    // it, so registering them through one call keeps either from being left out.
    Engine::TypeRegistry::Register<Value>();
    Engine::TypeRegistry::Register<Listener>();
}

void RegisterTypes() {
    using namespace Values;
    using Engine::TypeRegistry;
    TypeRegistry::Register<Runtime::Math::MinMax>();
    TypeRegistry::Register<Runtime::Math::StackCalc>();
    // The bare pose is registered besides PositionAndRotationValue, the asset that wraps it,
    // because it describes fields of its own.
    TypeRegistry::Register<PositionAndRotation>();
    // A new kind of shared value needs a line in this run and its listener header included above;
    // that header brings in the value asset's header as well.
    RegisterValuePair<BoolValue, BoolValueListener>();
    RegisterValuePair<IntValue, IntValueListener>();
    RegisterValuePair<FloatValue, FloatValueListener>();
    RegisterValuePair<StringValue, StringValueListener>();
    RegisterValuePair<ColorValue, ColorValueListener>();
    RegisterValuePair<Vector2Value, Vector2ValueListener>();
    RegisterValuePair<Vector3Value, Vector3ValueListener>();
    RegisterValuePair<QuaternionValue, QuaternionValueListener>();
    RegisterValuePair<PositionAndRotationValue, PositionAndRotationValueListener>();
    TypeRegistry::Register<VelnorGlobal>();
    TypeRegistry::Register<Components::GameMode>();
    TypeRegistry::Register<Components::GameModeController>();
    TypeRegistry::Register<Follow>();
    TypeRegistry::Register<Ui::BasePanel>();
    TypeRegistry::Register<Ui::UiElementsCollection>();
    TypeRegistry::Register<Ui::UiManager>();
    TypeRegistry::Register<RagdollController>();
    TypeRegistry::Register<PositionAndRotationUpdaterBase>();
    TypeRegistry::Register<ActivateOnKeypress>();
    // Belongs to Velnor::Runner, yet is registered with this layer, so content that names it
    // depends on this call.
    TypeRegistry::Register<Runner::SegmentPositioner>();
    TypeRegistry::Register<CameraSystem>();
    TypeRegistry::Register<CameraEventRelay>();
    TypeRegistry::Register<SimpleImpulseShakeManager>();
    TypeRegistry::Register<ShakeConfig>();
    TypeRegistry::Register<CameraShakeCollection>();
}

}  // namespace

void RegisterLayer() {
    // The game's layer has already made this call by the time it gets here; repeating it adds
    // nothing.
    Engine::RegisterEngineTypes();
    RegisterTypes();
    // Only the function addresses are handed over here; the bus itself is started later, by each
    // runtime that starts.
    Engine::Runtime::AddStartupHook(&CentralBus::InitOnLoad);
    Engine::Runtime::AddShutdownHook(&CentralBus::Shutdown);
}

}  // namespace Velnor::Base
