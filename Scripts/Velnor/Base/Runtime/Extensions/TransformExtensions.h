#pragma once
#include <string>
#include <string_view>

#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Velnor/Base/Values/PositionAndRotation.h"

namespace Velnor::Base::Runtime::Extensions {

// Hierarchy lookups, layers and poses on a transform. Every operation throws Engine::MissingReference
// when a transform it is given is none.
class TransformExtensions {
public:
    // The T on the child that Engine::Transform::Find returns for name ("a/b" walks a path); none when that
    // child has no T. Throws Engine::MissingReference when there is no such child.
    template <class T>
    static Engine::Ref<T> Find(const Engine::Ref<Engine::Transform>& t, std::string_view name) {
        const Engine::Transform* child = t->Find(name);
        if (!child) {
            throw Engine::MissingReference("TransformExtensions::Find: '" + t->sceneObject().Name() +
                                           "' has no child named '" + std::string(name) + "'");
        }
        return child->GetComponent<T>();
    }

    // The object's layer, then every descendant's, depth first in sibling order, inactive ones included.
    // A layer outside 0 to 31 throws std::out_of_range from the first object, so nothing changes.
    static void SetLayerRecursive(const Engine::Ref<Engine::Transform>& trans, int layer);
    // Every renderer on the object and its active descendants; renderers on inactive objects keep theirs.
    static void SetSortingLayerRecursive(const Engine::Ref<Engine::Transform>& trans,
                                         const std::string& name);

    // Only x of the local scale changes.
    static void SetLocalScaleX(const Engine::Ref<Engine::Transform>& trans, float localscaleX);

    // trans takes other's world position and rotation.
    static void SetPositionAndRotation(const Engine::Ref<Engine::Transform>& trans,
                                       const Engine::Ref<Engine::Transform>& other);
    // trans's local position and rotation become other's world position and rotation: a copy between
    // spaces, meant for a trans whose parent sits at the origin or one that is being re-parented.
    static void SetLocalPositionAndRotation(const Engine::Ref<Engine::Transform>& trans,
                                            const Engine::Ref<Engine::Transform>& other);
    // trans's world position and rotation become posRot's.
    static void SetPositionAndRotation(const Engine::Ref<Engine::Transform>& trans,
                                       const Velnor::Base::Values::PositionAndRotation& posRot);
};

}  // namespace Velnor::Base::Runtime::Extensions
