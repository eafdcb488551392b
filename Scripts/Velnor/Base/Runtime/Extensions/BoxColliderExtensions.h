#pragma once
#include <memory>

#include "Engine/Core/Ref.h"
#include "Engine/Physics/BoxCollider.h"
#include "Velnor/Base/Math/Box.h"

namespace Velnor::Base::Runtime::Extensions {

class BoxColliderExtensions {
public:
    // A new world-space box for the collider: its centre through the transform, its size times the
    // world scale halved (negative scales give negative half extents), the world rotation.
    // Throws Engine::MissingReference when the collider is none.
    static std::shared_ptr<Math::Box> GetWorldBox(const Engine::Ref<Engine::BoxCollider>& collider);
};

}  // namespace Velnor::Base::Runtime::Extensions
