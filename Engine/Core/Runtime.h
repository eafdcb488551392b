#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/DataAsset.h"
#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/HookList.h"
#include "Engine/Core/NestedScratch.h"
#include "Engine/Core/ObjectTable.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/RuntimeService.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/WalkedList.h"

namespace Engine {

struct RuntimeSettings {
    std::uint64_t seed = 1;            // the global generator's seed
    float fixedDeltaTime = 0.02f;      // seconds per physics step
    int maxPhysicsStepsPerFrame = 8;   // a long frame never runs more steps than this
    glm::ivec2 screenSize{720, 1280};  // pixels; portrait
    int targetFrameRate = -1;          // -1: as fast as the platform allows
    // False: background work (scene loads) runs on the main thread one stage per frame, so that a run
    // with fixed frame durations is the same every time.
    bool backgroundThreads = true;
};

// Owns everything live: scenes and their objects, data assets, the clock and the frame loop.
// One Runtime exists at a time; the static facades (Time, App, Destroy, FindAll, ...) reach it.
class Runtime {
public:
    explicit Runtime(RuntimeSettings settings = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Throws std::logic_error when no Runtime exists.
    static Runtime& Current();
    static Runtime* TryCurrent() { return current; }

    // Process-wide start-up hooks; every Runtime runs them once at construction, before any scene exists.
    using StartupHook = void (*)();
    static void AddStartupHook(StartupHook hook);
    // Process-wide; every Runtime runs them once it has destroyed its objects, so that no global state of
    // a layer outlives the Runtime.
    static void AddShutdownHook(StartupHook hook);

    // Objects and assets.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr, bool active = true);
    // With room made at once for the components and children it will have.
    SceneObject& CreateObject(std::string name, Transform* parent, bool active, ObjectCapacity capacity);
    template <class T>
    T& CreateAsset(std::string name = {}) {
        static_assert(std::is_base_of_v<DataAsset, T>);
        auto asset = std::make_unique<T>();
        T& created = *asset;
        AdoptAsset(std::move(asset), std::move(name));
        return created;
    }
    // Takes ownership of a data asset made elsewhere (content loading) and calls its OnLoad.
    DataAsset& AdoptAsset(std::unique_ptr<DataAsset> asset, std::string name);
    // Destroys at the end of the current frame (scene objects, components, data assets).
    void Destroy(Object& object);
    // Destroys now: hooks run, every Ref reads as none; memory is released at the end of the frame.
    void DestroyImmediate(Object& object);
    // Moves the object's whole hierarchy (from its root) into the scene that survives scene changes.
    void KeepAcrossScenes(SceneObject& object);

    // While a batch is open, components that become active are only recorded; their OnCreate and OnEnable
    // run when the outermost batch closes, in the order they were recorded. Content loading builds a whole
    // file inside one batch, so every hook sees the file's objects complete, fields and references set.
    void BeginCreationBatch() { ++batchDepth; }
    void EndCreationBatch();
    // Makes room in the lists that creating and destroying a hierarchy of `objects` scene objects with
    // `components` components in all work through, so that neither grows them: a template does when it
    // loads. The lists of everything live (objects, their ids, hook lists, start and destroy queues) get
    // room for every hierarchy reserved so far on top of what lives now, since copies of all the loaded
    // templates may live at once (the next level is built before the last one goes).
    void ReserveForHierarchy(std::size_t objects, std::size_t components);

    // Scenes.
    Scene& ActiveScene() { return *activeScene; }
    Scene& KeptScene() { return *keptScene; }
    // Destroys every object of the active scene and starts a new, empty active scene.
    Scene& NewScene(std::string name);

    // Searches, in hierarchy order (active scene, then the kept scene; depth first).
    // FindAll: components of type T on active objects. FindAllLoaded: also on inactive objects, and
    // data assets of type T.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        FindAll(found);
        return found;
    }
    template <class T>
    std::vector<T*> FindAllLoaded() const {
        std::vector<T*> found;
        FindObjects(&CastTo<T>, &SceneObject::CastTo<T>, true, &Append<T>, &found);
        return found;
    }
    // The first that FindAll would list, or null; allocates nothing.
    template <class T>
    T* FindFirst() const {
        void* first = nullptr;
        FindObjects(&CastTo<T>, &SceneObject::CastTo<T>, false, &KeepFirst, &first);
        return static_cast<T*>(first);
    }
    // Into a list the caller keeps, which is cleared first: a search repeated every frame allocates nothing
    // once the list has grown to what it finds.
    template <class T>
    void FindAll(std::vector<T*>& found) const {
        found.clear();
        FindObjects(&CastTo<T>, &SceneObject::CastTo<T>, false, &Append<T>, &found);
    }

    // One frame, in this order: scene loads; pending OnStarts; physics steps with OnPhysicsStep; input;
    // OnFrame; routines; animation; OnAfterFrame; cameras; render; end-of-frame destruction.
    void Tick(float deltaTime);
    bool InFrame() const { return inFrame; }

    void SendPause(bool paused);
    void SendQuit();
    bool IsPaused() const { return paused; }

    void AddSystem(FramePhase phase, FrameSystem& system);
    void RemoveSystem(FramePhase phase, FrameSystem& system);

    // Clock. Game time runs at the time scale: 0 holds every timeline, routine, animation and physics step
    // while input still arrives (a paused game); the unscaled clock runs on regardless.
    float DeltaTime() const { return deltaTime; }
    double GameTime() const { return gameTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    double UnscaledGameTime() const { return unscaledGameTime; }
    float TimeScale() const { return timeScale; }
    // From the next frame on; throws std::invalid_argument for a negative or not finite scale.
    void SetTimeScale(float scale);
    std::uint64_t FrameCount() const { return frameCount; }
    // Changes whenever a scene object is created, destroyed, re-parented, moved among its siblings or to
    // another scene, or a component is added or destroyed, so that caches of the hierarchy's shape (canvas
    // layout) can tell when to look again.
    std::uint64_t StructureVersion() const { return structureVersion; }
    float FixedDeltaTime() const { return settings.fixedDeltaTime; }
    bool BackgroundThreads() const { return settings.backgroundThreads; }

    // Application settings.
    int TargetFrameRate() const { return settings.targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { settings.targetFrameRate = framesPerSecond; }
    glm::ivec2 ScreenSize() const { return settings.screenSize; }
    void SetScreenSize(glm::ivec2 size) { settings.screenSize = size; }

    RoutineScheduler& Routines() { return routines; }

    // The runtime's one T, made on first use and destroyed with the runtime, after every object.
    template <class T>
    T& Service() {
        static_assert(std::is_base_of_v<RuntimeService, T>);
        // A slot per service class, numbered once per process: no hashing on the frame's hot paths.
        static const std::size_t index = NextServiceSlot();
        if (index >= services.size())
            services.resize(index + 1);
        auto& slot = services[index];
        if (!slot)
            slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }
    std::size_t FrameHookCount() const { return frameHooks.Count(); }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    using ObjectCast = void* (*)(Object*);
    template <class T>
    static void* CastTo(Object* object) {
        return dynamic_cast<T*>(object);
    }
    using Found = void (*)(void* list, void* match);
    template <class T>
    static void Append(void* list, void* match) {
        static_cast<std::vector<T*>*>(list)->push_back(static_cast<T*>(match));
    }
    static void KeepFirst(void* first, void* match) {
        if (!*static_cast<void**>(first))
            *static_cast<void**>(first) = match;
    }
    // Components are matched by componentCast (by class number), other objects by cast; each match goes to
    // found(list, match). Calls no hook, so the hierarchy cannot change under it.
    void FindObjects(ObjectCast cast, SceneObject::Cast componentCast, bool includeInactiveAndAssets,
                     Found found, void* list) const;

    void Attached(Component& component);
    void EnabledChanged(Component& component);
    void RefreshActivation(SceneObject& object);
    void Reparent(Transform& child, Transform* newParent, bool worldPositionStays);
    void Awaken(Component& component);
    void GoLive(Component& component);
    void GoDead(Component& component);
    void LeaveHookLists(Component& component);
    void HooksEnded(Component& component);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void DestroyAssetNow(DataAsset& asset);
    std::vector<ObjectId> LiveComponents() const;
    static std::size_t NextServiceSlot();
    HookList& HookListOf(Component::Hook hook);
    void RunPendingStarts();
    void RunPhysics(float frameDeltaTime);
    void StepSystems(FramePhase phase, float dt);
    void RunPendingDestroys();
    void ReleaseGraveyard();
    void MoveToScene(SceneObject& root, Scene& scene);
    // While a root batch is open, destroyed roots stay in their scene's list, dead, and the outermost batch
    // drops them in one pass: n roots going together cost n moves in the list, not one shift per root.
    class RootBatch;
    void EndRootBatch();
    void DestroyRoots(Scene& scene);
    template <class F>
    void CallHook(Component& component, F&& hook);

    static inline Runtime* current = nullptr;

    // First: every object below registers in it, and it outlives them all.
    ObjectTable objectTable;
    std::vector<std::unique_ptr<RuntimeService>> services;
    RuntimeSettings settings;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> keptScene;
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<std::unique_ptr<DataAsset>> assets;
    std::vector<std::unique_ptr<Object>> graveyard;
    std::vector<std::unique_ptr<Scene>> retiredScenes;
    mutable std::vector<const Transform*>
        findPending;  // FindObjects' depth-first stack, kept for its storage
    std::vector<ObjectId> pendingStarts;
    std::vector<ObjectId> startBatch;
    // Reused by RefreshActivation, so that activating objects allocates nothing once they have grown.
    std::vector<SceneObject*> activationChanged;
    std::vector<SceneObject*> activationPending;
    NestedScratch<std::vector<ObjectId>> activationIds;
    std::vector<ObjectId> pendingDestroys;
    std::vector<ObjectId> deferredAwakens;
    // Kept for their storage: building, activating and destroying objects run hooks that may do the same.
    NestedScratch<std::vector<ObjectId>> awakenLists;
    NestedScratch<std::vector<SceneObject*>> destroySubtrees;
    NestedScratch<std::vector<ObjectId>> destroyIds;
    // What every ReserveForHierarchy so far asked for, in all; each hierarchy may be one more root.
    std::size_t hierarchies = 0;
    std::size_t hierarchyObjects = 0;
    std::size_t hierarchyComponents = 0;
    int batchDepth = 0;
    int rootBatchDepth = 0;
    bool deadRootsLeft = false;
    HookList frameHooks{Component::Hook::Frame};
    HookList afterFrameHooks{Component::Hook::AfterFrame};
    HookList physicsHooks{Component::Hook::PhysicsStep};
    WalkedList<FrameSystem*> systems[static_cast<int>(FramePhase::Count)];
    RoutineScheduler routines;
    float deltaTime = 0.0f;
    double gameTime = 0.0;
    float unscaledDeltaTime = 0.0f;
    double unscaledGameTime = 0.0;
    float timeScale = 1.0f;
    float physicsAccumulator = 0.0f;
    std::uint64_t frameCount = 0;
    std::uint64_t structureVersion = 0;
    bool inFrame = false;
    bool paused = false;
};

}  // namespace Engine
