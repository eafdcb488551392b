/*
 * Builds an object around its Transform and searches for components on it, below it and above it.
 * Each search takes its type test as a Cast function pointer that yields null for a component that
 * doesn't match, so the loops here need no templates and the header's wrappers turn the void
 * pointers back into typed ones. Changes to activation and newly added components are handed to
 * the current Runtime after this object's own fields are set.
 */
#include "Engine/Core/SceneObject.h"

#include <stdexcept>

#include "Engine/Core/Component.h"
#include "Engine/Core/ObjectMemory.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

namespace Engine {

SceneObject::SceneObject(std::string name, ObjectCapacity capacity) : Object(std::move(name)) {
    // One slot more than asked for, since the Transform sits in the same list: a capacity of 3
    // components reserves 4.
    components.Reserve(capacity.components + 1);
    auto created = std::make_unique<Transform>();
    created->children.reserve(capacity.children);
    // The Transform doesn't go through Attach, so its owner, flags and type number are set by hand
    // and Runtime::Attached is not called for it.
    created->owner = this;
    created->created = true;
    created->unusedHooks = 0xFF;
    created->typeNumber = ComponentType::Of<Transform>();
    // Read before the move below empties the pointer; the list then owns the Transform.
    transformComponent = created.get();
    components.Add(std::move(created));
}

SceneObject::~SceneObject() = default;

// Mirrors what the constructor allocates, including the extra component slot; change the two
// together. Reserving zero children allocates nothing, so nothing is counted for it.
void SceneObject::CountMemory(ObjectMemory::BlockCounts& counts, ObjectCapacity capacity) {
    ObjectMemory::Count(counts, sizeof(SceneObject));
    ObjectMemory::Count(counts, sizeof(Transform));
    ObjectMemory::Count(counts, ComponentList::BytesFor(capacity.components + 1));
    if (capacity.children > 0)
        ObjectMemory::Count(counts, capacity.children * sizeof(TransformList::value_type));
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        throw std::out_of_range("SceneObject::SetLayer: layer " + std::to_string(value) + " of '" + Name() +
                                "' is outside 0 to 31; use a layer number from 0 to 31");
    }
    layer = value;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value)
        return;
    activeSelf = value;
    Runtime::Current().RefreshActivation(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component, std::uint32_t typeNumber) {
    // Taken before the move, which passes on ownership but leaves the component at the same
    // address.
    Component& attached = *component;
    attached.owner = this;
    attached.typeNumber = typeNumber;
    components.Add(std::move(component));
    Runtime::Current().Attached(attached);
}

void* SceneObject::FindOwn(Cast cast) const {
    for (const auto& component : components) {
        if (void* match = cast(component.get()))
            return match;
    }
    return nullptr;
}

void SceneObject::FindAllOwn(Cast cast, std::vector<void*>& out) const {
    for (const auto& component : components) {
        if (void* match = cast(component.get()))
            out.push_back(match);
    }
}

// Without includeInactive, an inactive object ends the search for its whole branch.
void* SceneObject::FindInChildren(Cast cast, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy)
        return nullptr;
    if (void* match = FindOwn(cast))
        return match;
    for (const Transform* child : transform().Children()) {
        if (void* match = child->sceneObject().FindInChildren(cast, includeInactive))
            return match;
    }
    return nullptr;
}

void SceneObject::FindAllInChildren(Cast cast, bool includeInactive, std::vector<void*>& out) const {
    FindAllInChildren(cast, includeInactive, &Append<void>, &out);
}

void SceneObject::FindAllInChildren(Cast cast, bool includeInactive, Found found, void* list) const {
    if (!includeInactive && !activeInHierarchy)
        return;
    for (const auto& component : components) {
        if (void* match = cast(component.get()))
            found(list, match);
    }
    for (const Transform* child : transform().Children())
        child->sceneObject().FindAllInChildren(cast, includeInactive, found, list);
}

const SceneObject* SceneObject::ParentObject() const {
    const Transform* parent = transform().Parent();
    return parent ? &parent->sceneObject() : nullptr;
}

// An inactive object is only passed over here; the walk still goes on to its parents.
void* SceneObject::FindInParent(Cast cast, bool includeInactive) const {
    for (const SceneObject* object = this; object; object = object->ParentObject()) {
        if (includeInactive || object->activeInHierarchy) {
            if (void* match = object->FindOwn(cast))
                return match;
        }
    }
    return nullptr;
}

void SceneObject::FindAllInParent(Cast cast, bool includeInactive, std::vector<void*>& out) const {
    for (const SceneObject* object = this; object; object = object->ParentObject()) {
        if (includeInactive || object->activeInHierarchy)
            object->FindAllOwn(cast, out);
    }
}

}  // namespace Engine
