/*
 * Feeds a shared pose to OnChange by one of three paths: the after-frame hook, the physics-step
 * hook or a listener on the value. Both hooks check the mode on every call, so switching between
 * LateUpdate and FixedUpdate works at run time.
 */
#include "Velnor/Base/Components/PositionAndRotationUpdaterBase.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/Transform.h"

namespace Velnor::Base {

void PositionAndRotationUpdaterBase::OnChange(Values::PositionAndRotation posAndRot) {
    transform().SetPositionAndRotation(posAndRot.position, posAndRot.rotation);
}

void PositionAndRotationUpdaterBase::OnCreate() {
    // With another mode or no value, `changed` stays unconnected and creation still succeeds.
    if (update != UpdateType::EventUpdate || !positionAndRotation)
        return;
    changed = positionAndRotation->Connect(
        Values::PositionAndRotationValue::Callback::Bind<&PositionAndRotationUpdaterBase::OnChange>(*this));
}

void PositionAndRotationUpdaterBase::OnAfterFrame() {
    // The mode is tested before the value is dereferenced, so a missing value goes unnoticed by
    // this hook in the other modes.
    if (update == UpdateType::LateUpdate)
        OnChange(positionAndRotation->Value());
}

void PositionAndRotationUpdaterBase::OnPhysicsStep() {
    if (update == UpdateType::FixedUpdate)
        OnChange(positionAndRotation->Value());
}

void PositionAndRotationUpdaterBase::Describe(Engine::TypeBuilder<PositionAndRotationUpdaterBase>& type) {
    Engine::TypeRegistry::RegisterEnum<UpdateType>({{"LateUpdate", UpdateType::LateUpdate},
                                                    {"FixedUpdate", UpdateType::FixedUpdate},
                                                    {"EventUpdate", UpdateType::EventUpdate}});
    type.Field<&PositionAndRotationUpdaterBase::update>("update")
        .Field<&PositionAndRotationUpdaterBase::positionAndRotation>("positionAndRotation");
}

}  // namespace Velnor::Base
