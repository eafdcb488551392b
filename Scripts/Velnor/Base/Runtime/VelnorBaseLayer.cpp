#include "Scripts/Velnor/Base/Runtime/VelnorBaseLayer.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/EngineTypes.h"
#include "Scripts/Velnor/Base/Runtime/CentralBus.h"
#include "Scripts/Velnor/Base/Runtime/Components/ActivateOnKeypress.h"
#include "Scripts/Velnor/Base/Runtime/Components/CameraEventRelay.h"
#include "Scripts/Velnor/Base/Runtime/Components/CameraShakeCollection.h"
#include "Scripts/Velnor/Base/Runtime/Components/CameraSystem.h"
#include "Scripts/Velnor/Base/Runtime/Components/GameMode.h"
#include "Scripts/Velnor/Base/Runtime/Components/GameModeController.h"
#include "Scripts/Velnor/Base/Runtime/Components/PositionAndRotationUpdaterBase.h"
#include "Scripts/Velnor/Base/Runtime/Components/RagdollController.h"
#include "Scripts/Velnor/Base/Runtime/Components/ShakeConfig.h"
#include "Scripts/Velnor/Base/Runtime/Components/SimpleImpulseShakeManager.h"
#include "Scripts/Velnor/Base/Runtime/Follow.h"
#include "Scripts/Velnor/Base/Runtime/Math/MinMax.h"
#include "Scripts/Velnor/Base/Runtime/Math/StackCalc.h"
#include "Scripts/Velnor/Base/Runtime/Ui/BasePanel.h"
#include "Scripts/Velnor/Base/Runtime/Ui/UiElementsCollection.h"
#include "Scripts/Velnor/Base/Runtime/Ui/UiManager.h"
#include "Scripts/Velnor/Base/Runtime/Values/BoolValueListener.h"
#include "Scripts/Velnor/Base/Runtime/Values/ColorValueListener.h"
#include "Scripts/Velnor/Base/Runtime/Values/FloatValueListener.h"
#include "Scripts/Velnor/Base/Runtime/Values/IntValueListener.h"
#include "Scripts/Velnor/Base/Runtime/Values/PositionAndRotationValueListener.h"
#include "Scripts/Velnor/Base/Runtime/Values/QuaternionValueListener.h"
#include "Scripts/Velnor/Base/Runtime/Values/StringValueListener.h"
#include "Scripts/Velnor/Base/Runtime/Values/Vector2ValueListener.h"
#include "Scripts/Velnor/Base/Runtime/Values/Vector3ValueListener.h"
#include "Scripts/Velnor/Base/Runtime/VelnorGlobal.h"
#include "Scripts/Velnor/Runner/Runtime/SegmentPositioner.h"

namespace Velnor::Base {
namespace {

// One value asset and its listener component.
template <class Value, class Listener>
void RegisterValuePair() {
    Engine::TypeRegistry::Register<Value>();
    Engine::TypeRegistry::Register<Listener>();
}

void RegisterTypes() {
    using namespace Values;
    using Engine::TypeRegistry;
    TypeRegistry::Register<Runtime::Math::MinMax>();
    TypeRegistry::Register<Runtime::Math::StackCalc>();
    TypeRegistry::Register<PositionAndRotation>();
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
    TypeRegistry::Register<Runner::SegmentPositioner>();
    TypeRegistry::Register<CameraSystem>();
    TypeRegistry::Register<CameraEventRelay>();
    TypeRegistry::Register<SimpleImpulseShakeManager>();
    TypeRegistry::Register<ShakeConfig>();
    TypeRegistry::Register<CameraShakeCollection>();
}

}  // namespace

void RegisterLayer() {
    Engine::RegisterEngineTypes();
    RegisterTypes();
    Engine::Runtime::AddStartupHook(&CentralBus::InitOnLoad);
    Engine::Runtime::AddShutdownHook(&CentralBus::Shutdown);
}

}  // namespace Velnor::Base
