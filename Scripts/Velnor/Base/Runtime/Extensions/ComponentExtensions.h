#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Velnor/Base/Extensions/SceneObjectExtensions.h"

namespace Velnor::Base::Runtime::Extensions {

// Layer tests and component lookups starting at a component's scene object. Every operation throws
// Engine::MissingReference when the component is none.
class ComponentExtensions {
public:
    static bool CompareLayer(const Engine::Ref<Engine::Component>& c, int layer);

    template <class T>
    static bool HasComponent(const Engine::Ref<Engine::Component>& c) {
        return SceneObjectExtensions::HasComponent<T>(c->sceneObject());
    }

    template <class T>
    static bool TryGetComponentInChildren(const Engine::Ref<Engine::Component>& c, Engine::Ref<T>& value,
                                          bool includeInactive = false) {
        return SceneObjectExtensions::TryGetComponentInChildren<T>(c->sceneObject(), value, includeInactive);
    }

    template <class T>
    static bool TryGetComponentInParent(const Engine::Ref<Engine::Component>& c, Engine::Ref<T>& value,
                                        bool includeInactive = false) {
        return SceneObjectExtensions::TryGetComponentInParent<T>(c->sceneObject(), value, includeInactive);
    }

    // The first T on a direct child, children in sibling order, active or not; none when no direct child
    // has one. Neither c's own object nor deeper descendants are searched.
    template <class T>
    static Engine::Ref<T> GetComponentInDirectChildren(const Engine::Ref<Engine::Component>& c) {
        for (const Engine::Transform* child : c->transform().Children()) {
            if (T* found = child->GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    // For each direct child in sibling order that has a T, that child's first T.
    template <class T>
    static std::vector<Engine::Ref<T>> GetComponentsInDirectChildren(
        const Engine::Ref<Engine::Component>& c) {
        std::vector<Engine::Ref<T>> found;
        for (const Engine::Transform* child : c->transform().Children()) {
            if (T* component = child->GetComponent<T>())
                found.emplace_back(component);
        }
        return found;
    }
};

}  // namespace Velnor::Base::Runtime::Extensions
