#pragma once
#include <optional>
#include <stdexcept>
#include <type_traits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Content/ContentFile.h"
#include "Engine/Content/Template.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/TypeName.h"

namespace Engine {

class Transform;

// Builds fresh objects from a template's cached parse; references inside it point at the new copies. Their
// OnCreate and OnEnable have run when this returns (when the parent is active).
SceneObject& InstantiateRoot(const ContentFile& content, const std::optional<Pose>& pose, Transform* parent);

template <class T>
T& RootOf(SceneObject& root) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return root;
    } else {
        if (T* found = root.GetComponent<T>())
            return *found;
        throw std::logic_error("Instantiate<" + TypeName<T>() + ">: the template's root \"" + root.Name() +
                               "\" has no " + TypeName<T>() +
                               "; add one to the root in the template's file, or "
                               "instantiate it as a type its root carries");
    }
}

// With a position and rotation in world space for the root.
template <class T>
T& Instantiate(const Template<T>& source, const glm::vec3& position, const glm::quat& rotation,
               Transform* parent = nullptr) {
    if (!source)
        throw std::invalid_argument("Instantiate<" + TypeName<T>() +
                                    ">: the template is not set; set its path in content or load it first");
    return RootOf<T>(InstantiateRoot(*source.Content(), Pose{position, rotation}, parent));
}

// With the root's authored local pose under `parent`.
template <class T>
T& Instantiate(const Template<T>& source, Transform* parent = nullptr) {
    if (!source)
        throw std::invalid_argument("Instantiate<" + TypeName<T>() +
                                    ">: the template is not set; set its path in content or load it first");
    return RootOf<T>(InstantiateRoot(*source.Content(), std::nullopt, parent));
}

}  // namespace Engine
