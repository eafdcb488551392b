/*
 * Carries scene objects, components and data assets from creation to release, and runs the frame
 * they live in. Creation, attachment and re-parenting lead to RefreshActivation or Awaken, which
 * call OnCreate and OnEnable and queue OnStart; Tick empties that queue before the physics and
 * frame hooks. Destruction runs the closing hooks, unregisters the object and moves it to the
 * graveyard, whose memory is freed at the end of the frame. Since a hook may destroy, disable or
 * move almost anything, lists walked while hooks run hold ids that are resolved again, and flags
 * are set before a hook and checked again after it.
 */
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/WalkedList.h"

namespace Engine {
namespace {

// Walked: a hook may add hooks (a layer that registers the layers it builds on), run from the next start.
using Hooks = WalkedList<Runtime::StartupHook>;

// A function-local static is built on the first call, so a hook may be registered during static
// initialisation, whatever the order of the translation units.
Hooks& StartupHooks() {
    static Hooks hooks;
    return hooks;
}

Hooks& ShutdownHooks() {
    static Hooks hooks;
    return hooks;
}

// An exception from one hook is logged and the hooks after it still run.
void RunHooks(Hooks& hooks) {
    hooks.Walk([](Runtime::StartupHook hook) {
        try {
            hook();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    });
}

// The same function registered twice runs once per Runtime.
void AddOnce(Hooks& hooks, Runtime::StartupHook hook) {
    if (!hooks.Contains(hook))
        hooks.Add(hook);
}

// Pre-order list of the object and every descendant.
void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    // Parents come before their children; DestroyObjectNow reads the list backwards to get the
    // children first.
    out.push_back(&object);
    for (Transform* child : object.transform().Children())
        CollectSubtree(child->sceneObject(), out);
}

}  // namespace

// Ties the batch to a scope, so that EndRootBatch is reached even when an exception leaves it.
// Batches may nest, as when a hook that runs during NewScene calls NewScene again.
class Runtime::RootBatch {
public:
    explicit RootBatch(Runtime& owner) : runtime(owner) { ++runtime.rootBatchDepth; }
    ~RootBatch() { runtime.EndRootBatch(); }
    RootBatch(const RootBatch&) = delete;
    RootBatch& operator=(const RootBatch&) = delete;

private:
    Runtime& runtime;
};

Runtime::Runtime(RuntimeSettings runtimeSettings)
    : settings(runtimeSettings),
      activeScene(std::make_unique<Scene>("Untitled")),
      keptScene(std::make_unique<Scene>("KeptAcrossScenes")) {
    // A throw here leaves `current` on the first Runtime, since the destructor of an object whose
    // constructor threw does not run.
    if (current)
        throw std::logic_error(
            "Engine::Runtime: another Runtime exists already; only one may exist at a time. End (destroy) "
            "the existing Runtime before creating a new one");
    // Set before the start-up hooks run, so that they can reach this Runtime through Current().
    // The generator is seeded before them too, so numbers they draw follow from the seed.
    current = this;
    Random::InitState(settings.seed);
    RunHooks(StartupHooks());
}

// The order matters: routines stop before the objects they work on go, services outlast the
// objects and assets, and the shutdown hooks run after all of these.
Runtime::~Runtime() {
    routines.StopAll();
    {
        const RootBatch batch(*this);
        DestroyRoots(*activeScene);
        DestroyRoots(*keptScene);
    }
    // Taking the last asset lets the erase in DestroyAssetNow move no others; each pass shortens
    // the list by one.
    while (!assets.empty())
        DestroyAssetNow(*assets.back());
    ReleaseGraveyard();
    services.clear();
    RunHooks(ShutdownHooks());
    // Cleared last, because hooks run by the steps above may still call Current().
    current = nullptr;
}

Runtime& Runtime::Current() {
    if (!current)
        throw std::logic_error(
            "No Engine::Runtime exists; create an Engine::Runtime before using scene objects, assets, "
            "time or input");
    return *current;
}

// The counter belongs to the process, not to a Runtime, so a service class keeps its number in a
// later Runtime. If that Runtime first uses the class numbered 2, its list grows to three slots,
// with 0 and 1 null until they are asked for.
std::size_t Runtime::NextServiceSlot() {
    static std::size_t next = 0;
    return next++;
}

void Runtime::AddStartupHook(StartupHook hook) {
    AddOnce(StartupHooks(), hook);
}
void Runtime::AddShutdownHook(StartupHook hook) {
    AddOnce(ShutdownHooks(), hook);
}

// A throwing hook is logged and the caller goes on as if it had returned, so one component cannot
// end the frame. The hook may have destroyed or disabled its component, so callers check its state
// again before they go on with it.
template <class F>
void Runtime::CallHook(Component& component, F&& hook) {
    try {
        hook(component);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

SceneObject& Runtime::CreateObject(std::string name, Transform* parent, bool active) {
    return CreateObject(std::move(name), parent, active, {});
}

SceneObject& Runtime::CreateObject(std::string name, Transform* parent, bool active,
                                   ObjectCapacity capacity) {
    auto created = std::make_unique<SceneObject>(std::move(name), capacity);
    SceneObject& object = *created;
    object.activeSelf = active;
    // The index the object is about to get in `objects`. DestroyObjectNow relies on it to remove
    // the object without a search.
    object.ownerSlot = objects.size();
    objects.push_back(std::move(created));
    ++structureVersion;
    Transform& transform = object.transform();
    // A child takes its parent's scene and is listed with the parent's children; an object without
    // a parent becomes a root of the active scene. An object is in one of these lists, not both.
    if (parent) {
        object.owningScene = parent->sceneObject().owningScene;
        transform.parent = parent;
        parent->children.push_back(&transform);
    } else {
        object.owningScene = activeScene.get();
        activeScene->roots.push_back(&transform);
    }
    // Comes after the linking, since the activation is worked out from the parent.
    RefreshActivation(object);
    return object;
}

// The asset is named and owned before OnLoad runs, so the hook can read its name. It stays adopted
// when OnLoad throws.
DataAsset& Runtime::AdoptAsset(std::unique_ptr<DataAsset> asset, std::string name) {
    DataAsset& adopted = *asset;
    adopted.SetName(std::move(name));
    assets.push_back(std::move(asset));
    try {
        adopted.OnLoad();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    return adopted;
}

// On an inactive object the component just waits: RefreshActivation awakens it when the object
// becomes active.
void Runtime::Attached(Component& component) {
    ++structureVersion;
    if (component.owner->activeInHierarchy && !component.owner->dying)
        Awaken(component);
}

// Before OnCreate the changed flag is simply kept, and Awaken reads it later. On a dying object a
// component can still be disabled but no longer enabled.
void Runtime::EnabledChanged(Component& component) {
    if (!component.owner->activeInHierarchy || !component.created || component.hooksEnded)
        return;
    if (component.enabled && !component.live && !component.owner->dying) {
        GoLive(component);
    } else if (!component.enabled && component.live) {
        GoDead(component);
    }
}

void Runtime::Awaken(Component& component) {
    if (batchDepth > 0) {
        // The flag keeps a component that is activated several times within a batch in the list
        // once, at its first place.
        if (!std::exchange(component.awakenQueued, true))
            deferredAwakens.push_back(component.Id());
        return;
    }
    // Marked before the hook, so that an OnCreate that switches its own object off and on does not
    // get called a second time.
    if (!component.created) {
        component.created = true;
        CallHook(component, [](Component& c) { c.OnCreate(); });
    }
    // Everything is checked after OnCreate, which may have disabled the component, deactivated its
    // object or destroyed either. The component's memory is still readable then, as destroyed ones
    // wait in the graveyard.
    if (component.enabled && !component.live && !component.hooksEnded && component.IsAlive() &&
        component.owner->activeInHierarchy && !component.owner->dying) {
        GoLive(component);
    }
}

// After calls with (10, 30) and (5, 12), the totals are 15 objects and 42 components, so the
// graveyard gets room for 57 entries and `objects` for 15 more than it holds. The two destroy
// lists use this call's count alone, because one destruction works through one hierarchy.
void Runtime::ReserveForHierarchy(std::size_t objectCount, std::size_t componentCount) {
    ++hierarchies;
    hierarchyObjects += objectCount;
    hierarchyComponents += componentCount;
    // A creation batch may build several hierarchies (a level with its copies of other templates).
    deferredAwakens.reserve(hierarchyComponents);
    awakenLists.ReserveOutermost(hierarchyComponents);
    destroySubtrees.ReserveOutermost(objectCount);
    destroyIds.ReserveOutermost(objectCount);
    graveyard.reserve(hierarchyObjects + hierarchyComponents);

    objects.reserve(objects.size() + hierarchyObjects);
    activeScene->roots.reserve(activeScene->roots.size() + hierarchies);
    ObjectTable::Reserve(hierarchyObjects + hierarchyComponents);
    for (HookList* hooks : {&frameHooks, &afterFrameHooks, &physicsHooks})
        hooks->Reserve(hooks->Count() + hierarchyComponents);
    pendingStarts.reserve(hierarchyComponents);
    startBatch.reserve(hierarchyComponents);
    pendingDestroys.reserve(hierarchyObjects + hierarchyComponents);
    activationChanged.reserve(hierarchyObjects);
    activationPending.reserve(hierarchyObjects);
    activationIds.ReserveOutermost(hierarchyObjects);
}

void Runtime::EndCreationBatch() {
    if (batchDepth == 0)
        throw std::logic_error(
            "Engine::Runtime::EndCreationBatch: no batch is open; call it once for each "
            "BeginCreationBatch");
    // An inner batch just lowers the depth; what it recorded waits for the outermost one.
    if (--batchDepth > 0)
        return;
    // The recorded ids move to a list of this nesting depth, because a hook below may open a batch
    // of its own, which records into deferredAwakens while this walk goes on.
    const NestedScratch<std::vector<ObjectId>>::Use recorded(awakenLists);
    recorded->swap(deferredAwakens);
    for (ObjectId id : *recorded) {
        auto* component = static_cast<Component*>(ObjectTable::Resolve(id));
        if (!component)
            continue;
        // Cleared before the hooks, so that a batch opened by one of them can record the component
        // again. A component whose object was deactivated during the batch is skipped and gets its
        // OnCreate when the object next becomes active.
        component->awakenQueued = false;
        if (component->owner->activeInHierarchy)
            Awaken(*component);
    }
}

// A component that has not started yet goes to the start queue instead of the hook lists, so
// OnFrame, OnAfterFrame and OnPhysicsStep wait for its OnStart. One that has started joins the
// lists again at once.
void Runtime::GoLive(Component& component) {
    component.live = true;
    CallHook(component, [](Component& c) { c.OnEnable(); });
    // OnEnable may have disabled or destroyed the component.
    if (!component.live || !component.IsAlive())
        return;
    if (!component.started) {
        // A component switched off and on again before its start keeps its one place in the queue.
        if (!component.startQueued) {
            component.startQueued = true;
            pendingStarts.push_back(component.Id());
        }
        return;
    }
    frameHooks.Add(component);
    afterFrameHooks.Add(component);
    physicsHooks.Add(component);
}

// `live` is already false while OnDisable runs, so disabling the component again from there does
// nothing. Routines are left running: disabling a component does not stop them here, while
// deactivating its object does, in RefreshActivation.
void Runtime::GoDead(Component& component) {
    LeaveHookLists(component);
    CallHook(component, [](Component& c) { c.OnDisable(); });
}

void Runtime::LeaveHookLists(Component& component) {
    component.live = false;
    frameHooks.Remove(component);
    afterFrameHooks.Remove(component);
    physicsHooks.Remove(component);
}

// Takes the component out of the frame without calling OnDisable, and stops its routines.
void Runtime::HooksEnded(Component& component) {
    LeaveHookLists(component);
    routines.StopAllStartedBy(component);
}

void Runtime::RefreshActivation(SceneObject& object) {
    Transform* parent = object.transform().parent;
    const bool parentActive = parent ? parent->sceneObject().activeInHierarchy : true;
    const bool target = object.activeSelf && parentActive;
    // When the state of the top object does not change, nothing below it can change either, as the
    // walk keeps inactive objects free of active descendants.
    if (target == object.activeInHierarchy || object.dying)
        return;

    // Every flag changes before any hook runs, so hooks see the whole subtree in its new state. The two
    // lists are filled and emptied before any hook runs, so they are shared; the ids are walked while
    // hooks run, which may activate other objects, so each nesting depth has its own.
    std::vector<SceneObject*>& changed = activationChanged;
    std::vector<SceneObject*>& pending = activationPending;
    changed.clear();
    pending.assign(1, &object);
    // Activating A, whose children are B (switched off itself, with a child C) and D, changes A
    // and D: B is skipped, so C is never pushed.
    while (!pending.empty()) {
        SceneObject* next = pending.back();
        pending.pop_back();
        if (next->activeInHierarchy == target || (target && !next->activeSelf))
            continue;
        next->activeInHierarchy = target;
        changed.push_back(next);
        const auto& children = next->transform().Children();
        // Pushed last to first, so that the stack gives the children back in sibling order.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(&(*it)->sceneObject());
    }

    const NestedScratch<std::vector<ObjectId>>::Use ids(activationIds);
    for (SceneObject* item : changed)
        ids->push_back(item->Id());
    for (ObjectId id : *ids) {
        auto* item = static_cast<SceneObject*>(ObjectTable::Resolve(id));
        // A hook of an earlier object may have destroyed this one or switched it back; in the
        // second case the nested call has already run the hooks that fit its new state.
        if (!item || item->activeInHierarchy != target)
            continue;
        // Stopped before OnDisable, so no routine of the object goes on after its components have
        // been told.
        if (!target)
            routines.StopAllOn(*item);
        item->WalkComponents([&](Component& component) {
            if (target) {
                Awaken(component);
            } else if (component.live) {
                GoDead(component);
            }
            // True once a hook has destroyed the object or switched it back, when the remaining
            // components no longer need this change.
            return !item->IsAlive() || item->activeInHierarchy != target;
        });
    }
}

void Runtime::Reparent(Transform& child, Transform* newParent, bool worldPositionStays) {
    if (newParent == child.parent)
        return;
    // Climbs from the new parent to its root; meeting the child on the way, or at the first step,
    // means a loop. Nothing has been changed yet when this throws.
    for (Transform* walk = newParent; walk; walk = walk->parent) {
        if (walk == &child) {
            throw std::invalid_argument(
                "Transform::SetParent: '" + newParent->sceneObject().Name() + "' is '" +
                child.sceneObject().Name() +
                "' or one of its descendants, which would make a loop; pick a parent outside "
                "its subtree");
        }
    }
    // Read while the old parent is still linked, since the world pose depends on it.
    const glm::vec3 worldPosition = child.Position();
    const glm::quat worldRotation = child.Rotation();
    const glm::vec3 worldScale = child.LossyScale();

    // Fetched before `parent` changes: the list belongs to the old parent or, for a root, to the
    // scene.
    auto& oldSiblings = child.Siblings();
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), &child));
    child.parent = newParent;
    child.PoseChanged();
    ++structureVersion;
    SceneObject& object = child.sceneObject();
    if (newParent) {
        newParent->children.push_back(&child);
        // Each object stores its scene, so a move under a parent in another scene has to update
        // the whole subtree. An object detached to the top stays in its scene and becomes one of
        // its roots.
        if (newParent->sceneObject().owningScene != object.owningScene) {
            std::vector<SceneObject*> subtree;
            CollectSubtree(object, subtree);
            for (SceneObject* item : subtree)
                item->owningScene = newParent->sceneObject().owningScene;
        }
    } else {
        object.owningScene->roots.push_back(&child);
    }
    if (worldPositionStays) {
        child.SetPosition(worldPosition);
        child.SetRotation(worldRotation);
        const glm::vec3 parentScale = newParent ? newParent->LossyScale() : glm::vec3(1.0f);
        // Divided per axis: a world scale of 6 under a parent scaled by 2 gives a local scale of
        // 3.
        child.SetLocalScale(worldScale / parentScale);
    }
    // Done once the pose is settled, so the hooks this may run, for instance under an inactive new
    // parent, see the final place.
    RefreshActivation(object);
}

void Runtime::KeepAcrossScenes(SceneObject& object) {
    Transform& root = object.transform().Root();
    MoveToScene(root.sceneObject(), *keptScene);
}

// The object must have no parent: it is looked up among its scene's roots, and erasing a position
// that was not found is undefined.
void Runtime::MoveToScene(SceneObject& root, Scene& scene) {
    if (root.owningScene == &scene)
        return;
    ++structureVersion;
    auto& roots = root.owningScene->roots;
    roots.erase(std::find(roots.begin(), roots.end(), &root.transform()));
    scene.roots.push_back(&root.transform());
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    for (SceneObject* item : subtree)
        item->owningScene = &scene;
}

void Runtime::DestroyRoots(Scene& scene) {
    // A copy, because destroying a root can shorten the scene's own list and hooks may add to it.
    // A root that an earlier hook destroyed is still readable in the graveyard, and its `dying`
    // flag makes the second destruction return at once.
    const TransformList roots = scene.roots;
    for (Transform* root : roots)
        DestroyObjectNow(root->sceneObject());
}

void Runtime::EndRootBatch() {
    // With an outer batch still open the test stops at the depth, so deadRootsLeft keeps its value
    // for the outermost end, which clears it and sweeps both scenes.
    if (--rootBatchDepth > 0 || !std::exchange(deadRootsLeft, false))
        return;
    // Destroyed objects wait in the graveyard until the end of the frame, so their entries are still
    // readable.
    for (Scene* scene : {activeScene.get(), keptScene.get()})
        std::erase_if(scene->roots, [](const Transform* root) { return !root->sceneObject().IsAlive(); });
}

Scene& Runtime::NewScene(std::string name) {
    {
        const RootBatch batch(*this);
        DestroyRoots(*activeScene);
    }
    // The old scene is kept until the graveyard is released, as the destroyed objects waiting
    // there still point to it.
    retiredScenes.push_back(std::move(activeScene));
    activeScene = std::make_unique<Scene>(std::move(name));
    activeScene->roots.reserve(hierarchies);
    return *activeScene;
}

// Queues the id and runs no hook yet. Scene objects and components are queued once through
// destroyQueued; an asset queued twice no longer resolves the second time, and RunPendingDestroys
// passes over it.
void Runtime::Destroy(Object& object) {
    if (!object.IsAlive())
        return;
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        if (std::exchange(sceneObject->destroyQueued, true))
            return;
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(component)) {
            // Thrown here, at the call that made the mistake, instead of at the end of the frame.
            throw std::logic_error(
                "Engine::Destroy: a Transform cannot be destroyed on its own; destroy its scene object "
                "instead");
        }
        if (std::exchange(component->destroyQueued, true))
            return;
    }
    pendingDestroys.push_back(object.Id());
}

void Runtime::DestroyImmediate(Object& object) {
    if (!object.IsAlive())
        return;
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        DestroyObjectNow(*sceneObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*component);
    } else if (auto* asset = dynamic_cast<DataAsset*>(&object)) {
        DestroyAssetNow(*asset);
    } else {
        throw std::logic_error(
            "Engine::DestroyImmediate: '" + object.Name() +
            "' is not a scene object, component or data asset of the Runtime; destroy only "
            "objects the Runtime made or adopted (CreateObject, AddComponent, AdoptAsset)");
    }
}

// Works in four passes: mark the subtree as dying, stop routines and call OnDisable from the top
// down, call OnDestroy from the bottom up, then detach, unregister and move everything to the
// graveyard.
void Runtime::DestroyObjectNow(SceneObject& object) {
    // Destroying it again from one of its own hooks is the destruction already under way.
    if (object.dying)
        return;
    ++structureVersion;
    const NestedScratch<std::vector<SceneObject*>>::Use subtree(destroySubtrees);
    CollectSubtree(object, *subtree);
    const NestedScratch<std::vector<ObjectId>>::Use ids(destroyIds);
    for (SceneObject* item : *subtree) {
        // The whole subtree is marked before any hook runs, so that no hook can bring one of its
        // components live again: Awaken, EnabledChanged and RefreshActivation test this flag.
        item->dying = true;
        ids->push_back(item->Id());
    }
    for (ObjectId id : *ids) {
        auto* item = static_cast<SceneObject*>(ObjectTable::Resolve(id));
        if (!item)
            continue;
        routines.StopAllOn(*item);
        item->WalkComponents([&](Component& component) {
            if (component.live)
                GoDead(component);
        });
        item->activeInHierarchy = false;
    }
    // For A with children B and D, and C below B, the list is A, B, C, D and OnDestroy runs for D,
    // C, B, A, so a parent's hook comes after those of its descendants.
    for (auto it = ids->rbegin(); it != ids->rend(); ++it) {
        if (auto* item = static_cast<SceneObject*>(ObjectTable::Resolve(*it))) {
            item->WalkComponents([&](Component& component) {
                // A component that never had its OnCreate gets no OnDestroy.
                if (component.created && !component.hooksEnded)
                    CallHook(component, [](Component& c) { c.OnDestroy(); });
            });
        }
    }
    // Hooks may have re-parented or destroyed parts of the subtree; detach what is still attached.
    if (!object.IsAlive())
        return;
    Transform& transform = object.transform();
    // A child is unlinked at once, and so is a root outside a batch. Inside a batch a root stays
    // listed for EndRootBatch to drop.
    if (transform.parent || rootBatchDepth == 0) {
        auto& siblings = transform.Siblings();
        siblings.erase(std::find(siblings.begin(), siblings.end(), &transform));
    } else {
        deadRootsLeft = true;
    }
    transform.parent = nullptr;
    transform.PoseChanged();
    // Collected afresh, as the list made before the hooks may no longer match the tree.
    subtree->clear();
    CollectSubtree(object, *subtree);
    for (SceneObject* item : *subtree) {
        for (auto& component : item->components)
            component->Unregister();
        item->Unregister();
        const std::size_t slot = item->ownerSlot;
        graveyard.push_back(std::move(objects[slot]));
        // The last object fills the gap, so removal costs the same at any position. With five
        // objects and slot 1, the object at 4 moves to 1 and its ownerSlot becomes 1; the last
        // slot itself needs no move.
        if (slot + 1 != objects.size()) {
            objects[slot] = std::move(objects.back());
            objects[slot]->ownerSlot = slot;
        }
        objects.pop_back();
    }
}

void Runtime::DestroyComponentNow(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        throw std::logic_error(
            "Engine::DestroyImmediate: a Transform cannot be destroyed on its own; destroy its scene object "
            "instead");
    }
    ++structureVersion;
    routines.StopAllStartedBy(component);
    if (component.live)
        GoDead(component);
    if (component.created && !component.hooksEnded)
        CallHook(component, [](Component& c) { c.OnDestroy(); });
    // A hook may have destroyed the component or its object, which has then moved it to the
    // graveyard already.
    if (!component.IsAlive())
        return;
    component.Unregister();
    auto& owned = component.owner->components;
    // Kept until the frame ends, since the call may come from one of the component's own methods.
    graveyard.push_back(
        owned.TakeAt(owned.IndexWhere([&](const auto& item) { return item.get() == &component; })));
}

// Calls no hook. An asset that is not in the Runtime's list is unregistered and otherwise left
// alone.
void Runtime::DestroyAssetNow(DataAsset& asset) {
    asset.Unregister();
    auto it =
        std::find_if(assets.begin(), assets.end(), [&](const auto& item) { return item.get() == &asset; });
    if (it == assets.end())
        return;
    graveyard.push_back(std::move(*it));
    assets.erase(it);
}

void Runtime::FindObjects(ObjectCast cast, SceneObject::Cast componentCast, bool includeInactiveAndAssets,
                          Found found, void* list) const {
    // One stack shared by all searches, so `found` must not start another search; the two used
    // here append to a list or keep the first match.
    std::vector<const Transform*>& pending = findPending;
    pending.clear();
    for (const Scene* scene : {activeScene.get(), keptScene.get()}) {
        // A root batch leaves destroyed roots in the list for a while; what is below them is destroyed too.
        for (auto it = scene->roots.rbegin(); it != scene->roots.rend(); ++it) {
            if ((*it)->sceneObject().IsAlive())
                pending.push_back(*it);
        }
        while (!pending.empty()) {
            const SceneObject& object = pending.back()->sceneObject();
            pending.pop_back();
            // Leaves out everything below as well, which loses nothing: an inactive object has no
            // active descendants.
            if (!includeInactiveAndAssets && !object.activeInHierarchy)
                continue;
            for (const auto& component : object.components) {
                if (void* match = componentCast(component.get()))
                    found(list, match);
            }
            const auto& children = object.transform().Children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                pending.push_back(*it);
        }
    }
    if (includeInactiveAndAssets) {
        // Components were matched in the walk above and scene objects are passed over, so this
        // adds other registered objects, such as data assets, after the matches from the
        // hierarchy.
        ObjectTable::ForEach([&](Object& object) {
            if (dynamic_cast<Component*>(&object) || dynamic_cast<SceneObject*>(&object))
                return;
            if (void* match = cast(&object))
                found(list, match);
        });
    }
}

void Runtime::Tick(float frameDeltaTime) {
    if (inFrame)
        throw std::logic_error(
            "Engine::Runtime::Tick: called from inside a frame (a hook or a listener); "
            "frames do not nest: do the work in the current frame, or in a routine");
    inFrame = true;
    ++frameCount;
    unscaledDeltaTime = frameDeltaTime;
    unscaledGameTime += frameDeltaTime;
    // At a time scale of 0.5, a frame of 0.02 seconds moves game time by 0.01 and the unscaled
    // clock by 0.02.
    const float scaled = frameDeltaTime * timeScale;
    deltaTime = scaled;
    gameTime += scaled;

    StepSystems(FramePhase::Loading, scaled);
    RunPendingStarts();
    RunPhysics(scaled);
    // The player's fingers keep real time.
    StepSystems(FramePhase::Input, frameDeltaTime);
    frameHooks.Walk<&Component::OnFrame>();
    routines.Step(gameTime, frameCount);
    StepSystems(FramePhase::Animation, scaled);
    afterFrameHooks.Walk<&Component::OnAfterFrame>();
    StepSystems(FramePhase::Cameras, scaled);
    StepSystems(FramePhase::Render, scaled);
    // Runs before the release, so that what was queued during this frame is also freed in it.
    // Until then, pointers to objects destroyed in the frame stay readable.
    RunPendingDestroys();
    ReleaseGraveyard();
    inFrame = false;
}

void Runtime::SetTimeScale(float scale) {
    // The finite test is needed for NaN, which compares false with 0 and would pass the second
    // test.
    if (!std::isfinite(scale) || scale < 0.0f)
        throw std::invalid_argument(
            "Engine::Runtime::SetTimeScale: the scale must be a finite number of 0 or "
            "more (0 holds game time, 1 is real time)");
    timeScale = scale;
}

void Runtime::RunPendingStarts() {
    // An OnStart may bring more components live; they enter pendingStarts and start in a further
    // round, still ahead of this frame's physics. Swapping the two lists keeps the one being
    // walked from growing.
    while (!pendingStarts.empty()) {
        startBatch.swap(pendingStarts);
        for (ObjectId id : startBatch) {
            auto* component = static_cast<Component*>(ObjectTable::Resolve(id));
            if (!component)
                continue;
            // Cleared even when the start is skipped, so that a component disabled in the meantime
            // can queue again when it next goes live.
            component->startQueued = false;
            if (!component->live || component->started)
                continue;
            component->started = true;
            CallHook(*component, [](Component& c) { c.OnStart(); });
            // Joins the hook lists if OnStart left it enabled and alive.
            if (component->live && component->IsAlive()) {
                frameHooks.Add(*component);
                afterFrameHooks.Add(*component);
                physicsHooks.Add(*component);
            }
        }
        startBatch.clear();
    }
}

void Runtime::RunPhysics(float frameDeltaTime) {
    physicsAccumulator += frameDeltaTime;
    int steps = 0;
    while (physicsAccumulator >= settings.fixedDeltaTime && steps < settings.maxPhysicsStepsPerFrame) {
        physicsAccumulator -= settings.fixedDeltaTime;
        ++steps;
        // The physics systems step before the components' OnPhysicsStep, so those hooks see the
        // result of the same step.
        StepSystems(FramePhase::Physics, settings.fixedDeltaTime);
        physicsHooks.Walk<&Component::OnPhysicsStep>();
    }
    if (steps == settings.maxPhysicsStepsPerFrame)
        physicsAccumulator = 0.0f;
}

void Runtime::StepSystems(FramePhase phase, float dt) {
    // A system added during the phase steps from the next frame on.
    systems[static_cast<int>(phase)].Walk([dt](FrameSystem* system) {
        // A system that throws is logged, and the ones after it still step.
        try {
            system->Step(dt);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    });
}

void Runtime::RunPendingDestroys() {
    const RootBatch batch(*this);
    // Indexed, because hooks may call Destroy and grow the list, which can move its storage; what
    // they add is destroyed in this same pass. Ids that no longer resolve went earlier, for
    // example with their object.
    for (std::size_t i = 0; i < pendingDestroys.size(); ++i) {
        if (Object* object = ObjectTable::Resolve(pendingDestroys[i]))
            DestroyImmediate(*object);
    }
    pendingDestroys.clear();
}

// Objects go before the scenes they point to. Destroyed memory is freed here, so no hook of a
// destroyed object may still be running.
void Runtime::ReleaseGraveyard() {
    graveyard.clear();
    retiredScenes.clear();
}

// A list of ids taken up front, so that the hooks SendPause and SendQuit call can create and
// destroy objects freely.
std::vector<ObjectId> Runtime::LiveComponents() const {
    std::vector<ObjectId> live;
    for (const auto& object : objects) {
        for (const auto& component : object->components) {
            if (component->live)
                live.push_back(component->Id());
        }
    }
    return live;
}

void Runtime::SendPause(bool isPaused) {
    // Set first, so that IsPaused already gives the new state inside OnPause. A component that an
    // earlier hook disabled still gets the call, as existence is what is checked again.
    paused = isPaused;
    for (ObjectId id : LiveComponents()) {
        if (auto* component = static_cast<Component*>(ObjectTable::Resolve(id))) {
            CallHook(*component, [&](Component& c) { c.OnPause(isPaused); });
        }
    }
}

// Just tells the components; the objects stay until the Runtime is destroyed or something else
// destroys them.
void Runtime::SendQuit() {
    for (ObjectId id : LiveComponents()) {
        if (auto* component = static_cast<Component*>(ObjectTable::Resolve(id))) {
            CallHook(*component, [](Component& c) { c.OnQuit(); });
        }
    }
}

HookList& Runtime::HookListOf(Component::Hook hook) {
    switch (hook) {
        case Component::Hook::Frame:
            return frameHooks;
        case Component::Hook::AfterFrame:
            return afterFrameHooks;
        default:
            return physicsHooks;
    }
}

// A system added twice to a phase steps once in it, but it may be in several phases. The list
// holds a bare pointer, so the system has to be removed from each of its phases before it is
// destroyed.
void Runtime::AddSystem(FramePhase phase, FrameSystem& system) {
    auto& list = systems[static_cast<int>(phase)];
    if (!list.Contains(&system))
        list.Add(&system);
}

void Runtime::RemoveSystem(FramePhase phase, FrameSystem& system) {
    systems[static_cast<int>(phase)].Remove(&system);
}

}  // namespace Engine
