#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Velnor::Base::Runtime::Extensions {

// Layer tests and component lookups on a scene object. Every operation throws Engine::MissingReference
// when the object is none.
class SceneObjectExtensions {
public:
    static bool CompareLayer(const Engine::Ref<Engine::SceneObject>& go, int layer);

    // Whether the object has a live component that is a T.
    template <class T>
    static bool HasComponent(const Engine::Ref<Engine::SceneObject>& go) {
        return static_cast<bool>(Engine::Ref<T>(go->GetComponent<T>()));
    }

    // The engine's first T on the object and its descendants (inactive ones only with includeInactive);
    // value is none and the result false when there is none.
    template <class T>
    static bool TryGetComponentInChildren(const Engine::Ref<Engine::SceneObject>& go, Engine::Ref<T>& value,
                                          bool includeInactive = false) {
        value = go->GetComponentInChildren<T>(includeInactive);
        return static_cast<bool>(value);
    }

    // As TryGetComponentInChildren, over the object and its parents.
    template <class T>
    static bool TryGetComponentInParent(const Engine::Ref<Engine::SceneObject>& go, Engine::Ref<T>& value,
                                        bool includeInactive = false) {
        value = go->GetComponentInParent<T>(includeInactive);
        return static_cast<bool>(value);
    }

    // The object's T, added first when it has none.
    template <class T>
    static T& AddOrGetComponent(const Engine::Ref<Engine::SceneObject>& go) {
        Engine::SceneObject& object = *go;
        if (T* existing = object.GetComponent<T>())
            return *existing;
        return object.AddComponent<T>();
    }
};

}  // namespace Velnor::Base::Runtime::Extensions
