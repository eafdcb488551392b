#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"

namespace Velnor::Base::Runtime::Extensions {

class ColliderExtension {
public:
    // The T on the scene object of the body the collider moves with. A static or disabled collider has no
    // body: value is none and the result false. Throws Engine::MissingReference when the collider is none.
    template <class T>
    static bool TryGetComponentOnBody(const Engine::Ref<Engine::Collider>& c, Engine::Ref<T>& value) {
        const Engine::RigidBody* body = c->AttachedRigidBody();
        value = body ? body->GetComponent<T>() : nullptr;
        return static_cast<bool>(value);
    }
};

}  // namespace Velnor::Base::Runtime::Extensions
