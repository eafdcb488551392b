/*
 * Takes a Runtime through creation, activation, ticks and destruction and compares the hooks that
 * its components ran with an exact expected order. Recorders write lines such as "a.OnFrame" into
 * one journal per test, so a single comparison shows which hooks ran and how those of different
 * objects interleave. Several tests clear the journal after their setup, so that the expected list
 * holds only what the step under test caused. Further tests cover searches, changes of scene, and
 * work that must allocate nothing once it has been done before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Engine/Core/App.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Recorder.h"
#include "Support/AllocationCounter.h"

using Engine::Runtime;
using Engine::SceneObject;
using Testing::Recorder;
using Journal = std::vector<std::string>;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The tag becomes the first part of each line the Recorder writes, as in "child.OnCreate". The
// journal is taken by reference and has to outlive the component. The component is returned so
// that a test can switch it on and off or change its settings.
Recorder& AddRecorder(SceneObject& object, Journal& journal, std::string tag) {
    return object.AddComponent<Recorder>(journal, std::move(tag));
}

// Records only its creation; reads another object's state from there.
class Probe : public Engine::Component {
public:
    // Must be set before the object becomes active: on an active object OnCreate runs inside
    // AddComponent, when this is still empty, and nothing would be called.
    std::function<void()> onCreate;

protected:
    void OnCreate() override {
        if (onCreate)
            onCreate();
    }
};

// Adds components to its own object while that object is being destroyed.
class Grower : public Engine::Component {
public:
    explicit Grower(Journal& log) : journal(&log) {}

protected:
    void OnDisable() override { Grow("OnDisable"); }
    void OnDestroy() override { Grow("OnDestroy"); }

private:
    // Writes its own line first, then adds eight Recorders tagged "added" in the middle of the
    // destruction. If a hook ever ran on one of them, an "added." line would appear in the
    // journal.
    void Grow(const std::string& hook) {
        journal->push_back("grower." + hook);
        for (int i = 0; i < 8; ++i)
            AddRecorder(sceneObject(), *journal, "added");
    }
    Journal* journal;
};

// Fails in each frame with a fixed message, which the test then looks for in the log.
class Thrower : public Engine::Component {
protected:
    void OnFrame() override { throw std::runtime_error("frame failed"); }
};

}  // namespace

TEST(ComponentLifecycle, AddingToAnActiveObjectCreatesAndEnablesBeforeReturning) {
    Journal journal;  // outlives the runtime, whose shutdown still records
    Runtime runtime;
    auto& object = runtime.CreateObject("a");
    auto& child = runtime.CreateObject("child", &object.transform());
    // The child and its parent are both active, so both hooks run inside AddComponent. No Tick
    // follows, which is why OnStart is missing from the list.
    AddRecorder(child, journal, "child");
    EXPECT_EQ(journal, (Journal{"child.OnCreate", "child.OnEnable"}));
}

TEST(ComponentLifecycle, WholeSceneIsCreatedBeforeAnyStartAndStartPrecedesFirstFrame) {
    Journal journal;  // outlives the runtime, whose shutdown still records
    Runtime runtime;
    // Created inactive, which holds back the hooks of everything below it too: the child is active
    // in itself but not in the hierarchy, so the journal is still empty after both Recorders are
    // added.
    auto& root = runtime.CreateObject("root", nullptr, false);
    AddRecorder(root, journal, "a");
    auto& child = runtime.CreateObject("child", &root.transform());
    AddRecorder(child, journal, "b");
    EXPECT_TRUE(journal.empty());

    // Activation runs OnCreate and OnEnable as a pair for one component after the other, parent
    // before child. The first Tick then goes phase by phase: each OnStart before the first
    // OnFrame, and each OnFrame before the first OnAfterFrame. The second Tick has no OnStart,
    // since a component starts once.
    root.SetActive(true);
    runtime.Tick(kFrame);
    runtime.Tick(kFrame);
    EXPECT_EQ(journal, (Journal{"a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable", "a.OnStart",
                                "b.OnStart", "a.OnFrame", "b.OnFrame", "a.OnAfterFrame", "b.OnAfterFrame",
                                "a.OnFrame", "b.OnFrame", "a.OnAfterFrame", "b.OnAfterFrame"}));
}

TEST(ComponentLifecycle, HooksOfAnActivatedSubtreeSeeEveryObjectActive) {
    Journal journal;
    Runtime runtime;
    auto& root = runtime.CreateObject("root", nullptr, false);
    auto& first = runtime.CreateObject("first", &root.transform());
    auto& second = runtime.CreateObject("second", &root.transform());
    AddRecorder(second, journal, "second");
    bool sawSecondActive = false;
    std::size_t recordersFound = 0;
    // The root is still inactive, so the callback is in place before OnCreate runs. The probe sits
    // on the first child and runs before the Recorder on the second is created, yet it must
    // already see that child as active and find its Recorder. This holds only if the whole subtree
    // is marked active before the first hook is called.
    first.AddComponent<Probe>().onCreate = [&] {
        sawSecondActive = second.ActiveInHierarchy();
        recordersFound = Engine::FindAll<Recorder>().size();
    };
    root.SetActive(true);
    EXPECT_TRUE(sawSecondActive);
    EXPECT_EQ(recordersFound, 1u);
}

TEST(ComponentLifecycle, DisablingAndDeactivatingStopFramesAndNotify) {
    Journal journal;  // outlives the runtime, whose shutdown still records
    Runtime runtime;
    auto& object = runtime.CreateObject("a");
    auto& recorder = AddRecorder(object, journal, "a");
    runtime.Tick(kFrame);
    journal.clear();

    // Of the three ticks below, only the one with both the component enabled and its object active
    // leaves frame lines. Switching the component and switching the object give the same pair of
    // hooks, OnDisable and OnEnable, and neither repeats OnCreate or OnStart.
    recorder.SetEnabled(false);
    runtime.Tick(kFrame);
    recorder.SetEnabled(true);
    runtime.Tick(kFrame);
    object.SetActive(false);
    runtime.Tick(kFrame);
    object.SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnEnable", "a.OnFrame", "a.OnAfterFrame", "a.OnDisable",
                                "a.OnEnable"}));
}

TEST(ComponentLifecycle, ComponentCreatedDisabledStartsWhenFirstEnabled) {
    Journal journal;  // outlives the runtime, whose shutdown still records
    Runtime runtime;
    auto& object = runtime.CreateObject("a", nullptr, false);
    auto& recorder = AddRecorder(object, journal, "a");
    // Nothing is recorded here, because the component has not been created yet and so was never
    // enabled.
    recorder.SetEnabled(false);
    // Activating the object creates even a disabled component, but OnEnable and OnStart wait until
    // it is enabled. That is why the first Tick adds nothing to "a.OnCreate".
    object.SetActive(true);
    runtime.Tick(kFrame);
    EXPECT_EQ(journal, (Journal{"a.OnCreate"}));
    recorder.SetEnabled(true);
    runtime.Tick(kFrame);
    EXPECT_EQ(journal, (Journal{"a.OnCreate", "a.OnEnable", "a.OnStart", "a.OnFrame", "a.OnAfterFrame"}));
}

TEST(ComponentLifecycle, DestroyWaitsForTheEndOfTheFrame) {
    Journal journal;  // outlives the runtime, whose shutdown still records
    Runtime runtime;
    auto& object = runtime.CreateObject("a");
    AddRecorder(object, journal, "a");
    Engine::Ref<SceneObject> ref(object);
    runtime.Tick(kFrame);
    journal.clear();

    // The object is only marked here, so the reference still holds and the object lives through
    // one more whole frame. OnDisable and OnDestroy follow OnAfterFrame within the same Tick, and
    // after that the reference tests false.
    Engine::Destroy(object);
    EXPECT_TRUE(ref);
    runtime.Tick(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (Journal{"a.OnFrame", "a.OnAfterFrame", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_TRUE(runtime.ActiveScene().Roots().empty());
}

TEST(ComponentLifecycle, DestroyImmediateTakesTheSubtreeAndOnlyCreatedComponentsGetOnDestroy) {
    Journal journal;  // outlives the runtime, whose shutdown still records
    Runtime runtime;
    auto& root = runtime.CreateObject("root");
    AddRecorder(root, journal, "root");
    // This object was never active, so its Recorder never got OnCreate. It is destroyed along with
    // its parent, as the reference shows, but without OnDisable or OnDestroy: a component that was
    // not created has nothing to undo.
    auto& hidden = runtime.CreateObject("hidden", &root.transform(), false);
    AddRecorder(hidden, journal, "hidden");
    Engine::Ref<SceneObject> hiddenRef(hidden);
    journal.clear();

    Engine::DestroyImmediate(root);
    EXPECT_EQ(journal, (Journal{"root.OnDisable", "root.OnDestroy"}));
    EXPECT_FALSE(hiddenRef);
}

TEST(ComponentLifecycle, ExceptionsEscapingHooksAreLoggedAndTheFrameGoesOn) {
    Journal journal;  // outlives the runtime, whose shutdown still records
    Runtime runtime;
    auto& object = runtime.CreateObject("a");
    // Added before the Recorder on the same object, so that its exception comes first in the frame
    // and the Recorder's OnFrame shows that the walk carried on past it.
    object.AddComponent<Thrower>();
    AddRecorder(object, journal, "after");
    Engine::Log::Capture log;
    runtime.Tick(kFrame);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0], (Engine::LogEntry{Engine::LogLevel::Exception, "frame failed"}));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "after.OnFrame"), journal.end());
}

TEST(ComponentLifecycle, PhysicsStepsRunOnTheFixedStep) {
    Journal journal;  // outlives the runtime, whose shutdown still records
    Runtime runtime;
    // Emptying the ignored list lets OnPhysicsStep into the journal. Elsewhere it stays out: two
    // ticks of 1/60 s add up to more than one step of 0.02 s, yet the expected lists of those
    // tests show no physics hook.
    AddRecorder(runtime.CreateObject("a"), journal, "a").ignored.clear();
    runtime.Tick(0.05f);  // two steps of 0.02 s, 0.01 s carried over
    runtime.Tick(0.01f);  // one more
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnPhysicsStep"), 3);
}

TEST(ComponentLifecycle, PauseAndQuitReachEveryLiveComponent) {
    Journal journal;  // outlives the runtime, whose shutdown still records
    Runtime runtime;
    AddRecorder(runtime.CreateObject("on"), journal, "on");
    // On an inactive object the Recorder is never created, so it does not count as live and hears
    // nothing of the pause or the quit.
    AddRecorder(runtime.CreateObject("off", nullptr, false), journal, "off");
    journal.clear();
    Engine::App::Pause(true);
    Engine::App::Pause(false);
    Engine::App::Quit();
    EXPECT_EQ(journal, (Journal{"on.OnPause(true)", "on.OnPause(false)", "on.OnQuit"}));
    EXPECT_FALSE(Engine::App::IsPaused());
}

TEST(ComponentLifecycle, NewSceneDestroysTheOldSceneButKeepsMarkedRoots) {
    Runtime runtime;
    auto& kept = runtime.CreateObject("kept");
    auto& keptChild = runtime.CreateObject("keptChild", &kept.transform());
    auto& dropped = runtime.CreateObject("dropped");
    Engine::Ref<SceneObject> keptRef(kept), droppedRef(dropped);
    Engine::KeepAcrossScenes(keptChild);  // keeps the whole hierarchy from its root

    // The child was the one marked, but its root and the root's other descendants go with it. Both
    // objects end up in KeptScene() and not in the new scene, while the unmarked root is destroyed
    // with the old one.
    runtime.NewScene("Next");
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(droppedRef);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Next");
    EXPECT_EQ(&kept.scene(), &runtime.KeptScene());
    EXPECT_EQ(&keptChild.scene(), &runtime.KeptScene());
}

namespace {

// Records, from its OnDestroy, its place among its siblings and what a search still finds.
class PlaceProbe : public Engine::Component {
public:
    explicit PlaceProbe(std::vector<std::string>& log) : journal(&log) {}

protected:
    void OnDestroy() override {
        // The search still counts the component whose OnDestroy is running, but not those
        // destroyed before it. With three roots the counts therefore go 3, 2, 1.
        journal->push_back(sceneObject().Name() + "@" + std::to_string(transform().SiblingIndex()) +
                           " finds " + std::to_string(Engine::FindAllLoaded<PlaceProbe>().size()));
    }

private:
    std::vector<std::string>* journal;
};

}  // namespace

// Roots that go together (a scene unloading, the end of the Runtime, the frame's destroy list) are not
// taken out of the root list one by one, which moves every later root each time: the list is compacted
// once, so a root still has its place when its turn comes, and searches never meet the destroyed ones.
TEST(ComponentLifecycle, RootsDestroyedTogetherKeepTheirPlacesUntilAllAreGone) {
    struct Case {
        const char* name;
        // Takes the owning pointer by reference, so that one of the cases can end the Runtime
        // itself by resetting it.
        std::function<void(std::unique_ptr<Runtime>&)> destroyAll;
    };
    const Case cases[] = {
        {"new scene", [](std::unique_ptr<Runtime>& runtime) { runtime->NewScene("Next"); }},
        {"end of frame",
         [](std::unique_ptr<Runtime>& runtime) {
             // Destroy only queues a root, so the list being walked does not change during the
             // loop. The Tick then destroys all three together.
             for (Engine::Transform* root : runtime->ActiveScene().Roots())
                 Engine::Destroy(root->sceneObject());
             runtime->Tick(kFrame);
         }},
        {"end of the Runtime", [](std::unique_ptr<Runtime>& runtime) { runtime.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;  // outlives the runtime
        auto runtime = std::make_unique<Runtime>();
        for (const char* name : {"a", "b", "c"})
            runtime->CreateObject(name).AddComponent<PlaceProbe>(journal);
        runtime->Tick(kFrame);
        c.destroyAll(runtime);
        // The places stay 0, 1 and 2 because no root moves up when an earlier one goes. Taking
        // each out of the list at once would give a@0, b@0, c@0.
        EXPECT_EQ(journal, (Journal{"a@0 finds 3", "b@1 finds 2", "c@2 finds 1"}));
        // Null after the case that resets the Runtime, where there is no scene left to look at.
        if (runtime) {
            EXPECT_TRUE(runtime->ActiveScene().Roots().empty());
        }
    }
}

TEST(ComponentLifecycle, FindAllSkipsInactiveObjectsAndFindAllLoadedIncludesThemAndAssets) {
    struct Settings : Engine::DataAsset {};
    struct Marker : Engine::Component {};
    Runtime runtime;
    auto& active = runtime.CreateObject("active").AddComponent<Marker>();
    auto& inactive = runtime.CreateObject("inactive", nullptr, false).AddComponent<Marker>();
    auto& asset = runtime.CreateAsset<Settings>("settings");
    // The two searches differ in reach: FindAll returns just the component on the active object,
    // while FindAllLoaded adds the one on the inactive object. Assets belong to no object, and
    // only FindAllLoaded returns them.
    EXPECT_EQ(Engine::FindAll<Marker>(), (std::vector<Marker*>{&active}));
    EXPECT_EQ(Engine::FindAllLoaded<Marker>(), (std::vector<Marker*>{&active, &inactive}));
    EXPECT_EQ(Engine::FindAllLoaded<Settings>(), (std::vector<Settings*>{&asset}));
    EXPECT_TRUE(Engine::FindAll<Settings>().empty());
}

// A search repeated every frame (the bot's, a hit's look for the shake manager) costs no allocation.
TEST(ComponentLifecycle, FindAllIntoAKeptListAndFindFirstAllocateNothing) {
    struct Marker : Engine::Component {};
    struct Absent : Engine::Component {};
    Runtime runtime;
    auto& root = runtime.CreateObject("root");
    auto& first = runtime.CreateObject("first", &root.transform()).AddComponent<Marker>();
    runtime.CreateObject("off", &root.transform(), false).AddComponent<Marker>();
    auto& second = runtime.CreateObject("second").AddComponent<Marker>();
    std::vector<Marker*> found;
    // This first search grows the list to two entries, so the counted one can fill the same
    // storage again. It must also replace the old contents and not append to them, or the list
    // would hold four entries.
    Engine::FindAll(found);
    Marker* firstFound = nullptr;
    std::size_t allocations = 0;
    {
        // The count is read inside the block, because the vectors built for the comparisons
        // further down allocate memory of their own.
        const Testing::AllocationCounter counter;
        Engine::FindAll(found);
        firstFound = Engine::FindFirst<Marker>();
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(found, (std::vector<Marker*>{&first, &second}));
    EXPECT_EQ(firstFound, &first);
    EXPECT_EQ(Engine::FindFirst<Absent>(), nullptr);
}

TEST(ComponentLifecycle, LookupsOnChildrenAndParentsHonourIncludeInactive) {
    struct Marker : Engine::Component {};
    Runtime runtime;
    auto& root = runtime.CreateObject("root");
    // The tree is root, then hidden, then leaf. Only hidden is switched off, but this makes leaf
    // inactive in the hierarchy as well, so the searches without the flag find neither marker.
    auto& hidden = runtime.CreateObject("hidden", &root.transform(), false);
    auto& leaf = runtime.CreateObject("leaf", &hidden.transform());
    auto& hiddenMarker = hidden.AddComponent<Marker>();
    auto& leafMarker = leaf.AddComponent<Marker>();

    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &hiddenMarker);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{&hiddenMarker, &leafMarker}));
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), nullptr);
    // A search through the parents begins at the object itself, so leaf finds its own marker
    // before that of hidden. The list below runs in the same order, from the object upwards.
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(true), &leafMarker);
    EXPECT_EQ(leaf.GetComponentsInParent<Marker>(true), (std::vector<Marker*>{&leafMarker, &hiddenMarker}));
    EXPECT_EQ(leafMarker.GetComponent<Engine::Transform>(), &leaf.transform());
}

TEST(ComponentLifecycle, SteadyStateFramesAllocateNothing) {
    struct Spinner : Engine::Component {
        int frames = 0;
        void OnFrame() override { ++frames; }
        void OnAfterFrame() override { ++frames; }
    };
    Runtime runtime;
    for (int i = 0; i < 1000; ++i) {
        auto& object = runtime.CreateObject("spinner");
        object.AddComponent<Spinner>();
        object.AddComponent<Engine::Component>();  // implements no frame hook
    }
    // These two ticks take first-time work, such as starting the thousand spinners, out of the
    // counted stretch. The sixty ticks after them must then run without a single allocation.
    runtime.Tick(kFrame);
    runtime.Tick(kFrame);
    Testing::AllocationCounter counter;
    for (int i = 0; i < 60; ++i)
        runtime.Tick(kFrame);
    EXPECT_EQ(counter.Count(), 0u);
}

TEST(ComponentLifecycle, ComponentsAddedWhileTheirObjectIsDestroyedAreNeverCreated) {
    Journal journal;
    Runtime runtime;
    auto& object = runtime.CreateObject("a");
    object.AddComponent<Grower>(journal);
    AddRecorder(object, journal, "b");
    runtime.Tick(kFrame);
    journal.clear();

    // Grower adds eight Recorders from OnDisable and eight more from OnDestroy, yet none of the
    // sixteen leaves a line. The order also shows two passes: both components are disabled before
    // the first is destroyed. The Tick that follows would reveal an added component that had been
    // kept for a later start.
    runtime.DestroyImmediate(object);
    runtime.Tick(kFrame);
    EXPECT_EQ(journal, (Journal{"grower.OnDisable", "b.OnDisable", "grower.OnDestroy", "b.OnDestroy"}));
}

TEST(ComponentLifecycle, DestroyingEnablingAndCreatingDuringTheFrameWalkTakeEffectAtDefinedPoints) {
    struct Actor : Engine::Component {
        std::function<void()> act;
        void OnFrame() override {
            // The function is moved out and the member emptied before the call, so the action runs
            // in one frame only, even though act stays part of a component that goes on ticking.
            if (act)
                std::exchange(act, nullptr)();
        }
    };
    Journal journal;
    Runtime runtime;
    auto& actor = runtime.CreateObject("actor").AddComponent<Actor>();
    auto& doomed = runtime.CreateObject("doomed");
    AddRecorder(doomed, journal, "doomed");
    Recorder& sleeper = AddRecorder(runtime.CreateObject("sleeper"), journal, "sleeper");
    // Disabled before its first Tick, so sleeper has been created but not started. Its OnStart is
    // still due when the action enables it later.
    sleeper.SetEnabled(false);
    runtime.Tick(kFrame);
    journal.clear();

    // The actor was created first and its frame hook runs before the others. Destroying doomed
    // takes effect at once, so doomed gets no OnFrame in this Tick. Enabling sleeper and creating
    // late also run their hooks at once, but neither joins the frame already under way: over the
    // two ticks each gets one OnStart, one OnFrame and one OnAfterFrame.
    actor.act = [&] {
        runtime.DestroyImmediate(doomed);
        sleeper.SetEnabled(true);
        AddRecorder(runtime.CreateObject("late"), journal, "late");
    };
    runtime.Tick(kFrame);
    runtime.Tick(kFrame);
    EXPECT_EQ(journal, (Journal{"doomed.OnDisable", "doomed.OnDestroy", "sleeper.OnEnable", "late.OnCreate",
                                "late.OnEnable", "sleeper.OnStart", "late.OnStart", "sleeper.OnFrame",
                                "late.OnFrame", "sleeper.OnAfterFrame", "late.OnAfterFrame"}));
}

TEST(ComponentLifecycle, ActivatingAndDeactivatingASubtreeAgainAllocatesNothing) {
    Engine::Runtime runtime;
    Engine::SceneObject& root = runtime.CreateObject("root");
    // Makes nine objects on three levels, so that each switch of the root has to reach eight
    // others below it.
    for (int i = 0; i < 4; ++i) {
        Engine::SceneObject& child = runtime.CreateObject("child", &root.transform());
        runtime.CreateObject("grandchild", &child.transform());
    }
    // One full round off and on, with a tick, comes before the counting, so that storage needed
    // for the first switch is already there for the three counted rounds.
    root.SetActive(false);
    root.SetActive(true);
    runtime.Tick(1.0f / 60.0f);

    Testing::AllocationCounter counter;
    for (int i = 0; i < 3; ++i) {
        root.SetActive(false);
        root.SetActive(true);
    }
    EXPECT_EQ(counter.Count(), 0u);
}
