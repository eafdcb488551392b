#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Core/ComponentType.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ObjectMemory.h"
#include "Engine/Core/RecycledAllocator.h"
#include "Engine/Core/WalkedList.h"

namespace Engine {

class Component;
class Transform;
class Scene;

// How many components (besides its Transform) and children a new scene object will have, when known.
struct ObjectCapacity {
    std::size_t components = 0;
    std::size_t children = 0;
};

// A named object in a scene: a layer, its own active flag, one Transform and any number of components.
// Create one with Runtime::CreateObject; the Runtime owns it.
class SceneObject final : public Object {
public:
    explicit SceneObject(std::string name, ObjectCapacity capacity = {});
    ~SceneObject() override;
    // Counts the object memory that one scene object of this capacity takes: itself, its Transform, its
    // component list and its child list (see ObjectMemory::Stock).
    static void CountMemory(ObjectMemory::BlockCounts& counts, ObjectCapacity capacity);

    Transform& transform() const { return *transformComponent; }
    Scene& scene() const { return *owningScene; }

    int Layer() const { return layer; }
    // 0 to 31; anything else throws std::out_of_range.
    void SetLayer(int value);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    // Adds a component; when this object is active its OnCreate and OnEnable run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), ComponentType::Of<T>());
        return added;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (T* match = Match<T>(component.get()))
                return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return Collect<T>([&](std::vector<void*>& out) { FindAllOwn(&CastTo<T>, out); });
    }
    // Depth first over this object and its descendants; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(FindInChildren(&CastTo<T>, includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return Collect<T>(
            [&](std::vector<void*>& out) { FindAllInChildren(&CastTo<T>, includeInactive, out); });
    }
    // The same into a list the caller keeps, cleared first, so a search repeated on events reuses its
    // storage.
    template <class T, class Allocator>
    void GetComponentsInChildren(std::vector<T*, Allocator>& into, bool includeInactive = false) const {
        into.clear();
        FindAllInChildren(&CastTo<T>, includeInactive, &Append<T, Allocator>, &into);
    }
    // Calls visit(T&) for each of them in the same order, with no list in between: a component that keeps
    // what it finds in a list of its own fills it directly. The visitor must not change the hierarchy.
    template <class T, class Visit>
    void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const {
        FindAllInChildren(&CastTo<T>, includeInactive, &VisitFound<T, std::remove_reference_t<Visit>>,
                          &visit);
    }
    // This object, then its parents up to the root; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return static_cast<T*>(FindInParent(&CastTo<T>, includeInactive));
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        return Collect<T>(
            [&](std::vector<void*>& out) { FindAllInParent(&CastTo<T>, includeInactive, out); });
    }
    // The same into a list the caller keeps, cleared first: a search repeated every tap reuses its storage.
    template <class T, class Allocator>
    void GetComponentsInParent(std::vector<T*, Allocator>& into, bool includeInactive = false) const {
        into.clear();
        for (const SceneObject* object = this; object; object = object->ParentObject()) {
            if (!includeInactive && !object->activeInHierarchy)
                continue;
            for (const auto& component : object->components) {
                if (T* match = Match<T>(component.get()))
                    into.push_back(match);
            }
        }
    }

    using ComponentList = WalkedList<std::unique_ptr<Component>, WalkAdditions::NextWalk, NoPositionTracker,
                                     RecycledAllocator<std::unique_ptr<Component>>>;
    // In the order added, the Transform first. Read-only: iterate it only where nothing is called that could
    // add or destroy components; use WalkComponents where hooks or game code run.
    const ComponentList& Components() const { return components; }
    // Visits the components present now; ones added meanwhile are not visited, destroyed ones are skipped.
    // A visitor returning true stops the walk.
    template <class Visit>
    void WalkComponents(Visit&& visit) {
        components.Walk([&](std::unique_ptr<Component>& component) { return visit(*component); });
    }

    using Cast = void* (*)(Component*);

private:
    friend class Runtime;
    friend class Transform;

    // Defined in Component.h, where Component is complete.
    template <class T>
    static T* Match(Component* component);
    template <class T>
    static void* CastTo(Component* component) {
        return Match<T>(component);
    }
    using Found = void (*)(void* list, void* match);
    template <class T, class Allocator = std::allocator<T*>>
    static void Append(void* list, void* match) {
        static_cast<std::vector<T*, Allocator>*>(list)->push_back(static_cast<T*>(match));
    }
    template <class T, class Visit>
    static void VisitFound(void* visit, void* match) {
        (*static_cast<Visit*>(visit))(*static_cast<T*>(match));
    }
    template <class T, class F>
    static std::vector<T*> Collect(F&& find) {
        // Kept between searches, which call no hooks: only the answer asks the heap.
        thread_local std::vector<void*> found;
        found.clear();
        find(found);
        std::vector<T*> result;
        result.reserve(found.size());
        for (void* item : found)
            result.push_back(static_cast<T*>(item));
        return result;
    }

    void Attach(std::unique_ptr<Component> component, std::uint32_t typeNumber);
    void* FindOwn(Cast cast) const;
    void FindAllOwn(Cast cast, std::vector<void*>& out) const;
    void* FindInChildren(Cast cast, bool includeInactive) const;
    void FindAllInChildren(Cast cast, bool includeInactive, std::vector<void*>& out) const;
    void FindAllInChildren(Cast cast, bool includeInactive, Found found, void* list) const;
    void* FindInParent(Cast cast, bool includeInactive) const;
    void FindAllInParent(Cast cast, bool includeInactive, std::vector<void*>& out) const;
    const SceneObject* ParentObject() const;

    ComponentList components;
    Transform* transformComponent = nullptr;
    Scene* owningScene = nullptr;
    std::size_t ownerSlot = 0;  // index in the Runtime's object list
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroyQueued = false;
    bool dying = false;  // being destroyed: nothing on it becomes active or enabled again
    bool keptAcrossScenes = false;
};

}  // namespace Engine
