#pragma once
#include <cstdint>
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Velnor/Base/Values/PositionAndRotation.h"
#include "Velnor/Base/Values/PositionAndRotationValue.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Base {

// Copies a shared pose onto its own transform after every frame's updates, every physics step, or
// whenever the value changes, as `update` says at each of those moments. Derived updaters override
// OnChange to do something else with each pose.
class PositionAndRotationUpdaterBase : public Engine::Component {
public:
    enum class UpdateType : std::int32_t { LateUpdate = 0, FixedUpdate = 1, EventUpdate = 2 };

    UpdateType Update() const { return update; }
    // A change to or from EventUpdate after creation does not move the listener registration.
    void SetUpdate(UpdateType value) { update = value; }
    const Engine::Ref<Values::PositionAndRotationValue>& Value() const { return positionAndRotation; }
    // Takes effect for EventUpdate only at creation.
    void SetValue(Engine::Ref<Values::PositionAndRotationValue> value) {
        positionAndRotation = std::move(value);
    }

    static void Describe(Engine::TypeBuilder<PositionAndRotationUpdaterBase>& type);

protected:
    // The base sets the world position and rotation of this component's transform in one operation.
    virtual void OnChange(Values::PositionAndRotation posAndRot);

    void OnCreate() override;
    // In LateUpdate and FixedUpdate modes a missing value throws Engine::MissingReference.
    void OnAfterFrame() override;
    void OnPhysicsStep() override;

private:
    UpdateType update = UpdateType::LateUpdate;                         // authored
    Engine::Ref<Values::PositionAndRotationValue> positionAndRotation;  // authored
    // Leaves the value it was made on, whatever the mode and value are now; OnChange is virtual, so a
    // derived override is the one called.
    Engine::Connection changed;
};

}  // namespace Velnor::Base
