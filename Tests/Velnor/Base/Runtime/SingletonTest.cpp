/*
 * The tests create several copies of a singleton component and check which one is registered,
 * which hooks run and what is logged. A copy is registered when it is created, or earlier if
 * Instance() finds it first; registration also keeps its object across scene changes. A surplus
 * copy has its object destroyed at the end of the frame, so tests look at it both before and after
 * a Tick. Hooks append to a Record that each test owns and passes to its components by pointer.
 */
#include "Velnor/Base/Singleton.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace {

using Record = std::vector<std::string>;

// The plainest singleton: its one record line per awakened copy shows which copies got that far. A
// surplus copy leaves no line, because its OnAwake is not run.
class Manager : public Velnor::Base::Singleton<Manager> {
public:
    explicit Manager(Record* record) : record(record) {}

protected:
    void OnAwake() override {
        Singleton::OnAwake();
        record->push_back("OnAwake " + sceneObject().Name());
    }

private:
    Record* record;
};

// Reads the singleton from its own creation step, as a collaborator in the same scene would.
class Reader : public Engine::Component {
public:
    explicit Reader(Record* record) : record(record) {}

protected:
    void OnCreate() override {
        // Called during creation, possibly before the manager's own creation step, so the lookup
        // has to find a copy that has not registered itself yet. An empty result is recorded as
        // "none".
        const Engine::Ref<Manager> found = Manager::Instance();
        record->push_back("Reader sees " + (found ? found->sceneObject().Name() : std::string("none")));
    }

private:
    Record* record;
};

// Records every hook after creation; its OnStart reads a reference that only the registered copy's set-up
// sets, as the game's Main does, so a copy that starts logs a missing reference.
class Director : public Velnor::Base::Singleton<Director> {
public:
    explicit Director(Record* record) : record(record) {}

protected:
    void OnAwake() override { level = sceneObject(); }
    void OnEnable() override { Note("OnEnable"); }
    // Goes through the reference set in OnAwake, so it depends on that hook having run first on
    // the same copy.
    void OnStart() override { Note("OnStart " + level->Name()); }
    void OnFrame() override { Note("OnFrame"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& hook) { record->push_back(sceneObject().Name() + " " + hook); }
    Record* record;
    Engine::Ref<Engine::SceneObject> level;
};

// Looks for the object's topmost ancestor among the kept roots, so a child counts as kept when the
// tree it belongs to is kept, and so does an object that was moved out to be a root itself.
bool IsKept(Engine::Runtime& runtime, Engine::SceneObject& object) {
    const auto& roots = runtime.KeptScene().Roots();
    return std::find(roots.begin(), roots.end(), &object.transform().Root()) != roots.end();
}

TEST(Singleton, FirstCopyCreatedRegistersAndLaterCopyDestroysItsObject) {
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    Record record;
    Engine::SceneObject& first = runtime.CreateObject("First");
    Manager& registered = first.AddComponent<Manager>(&record);
    Engine::SceneObject& second = runtime.CreateObject("Second");
    second.AddComponent<Manager>(&record);
    // A Ref can still be tested once its object is destroyed, which the plain reference above does
    // not allow.
    const Engine::Ref<Engine::SceneObject> secondRef = second;

    EXPECT_EQ(record, Record{"OnAwake First"});
    EXPECT_TRUE(IsKept(runtime, first));
    EXPECT_TRUE(secondRef) << "destruction waits for the end of the frame";

    runtime.Tick(1 / 60.f);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Manager::Instance(), &registered);
    EXPECT_EQ(record, Record{"OnAwake First"});
    EXPECT_TRUE(log.Entries().empty());
}

TEST(Singleton, InstanceReadBeforeCreationRegistersTheCopyWhichThenAwakesOnce) {
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    Record record;
    // The parent starts inactive so that adding components below it runs no creation step.
    // SetActive then creates them in child order, the reader before the manager, which is the
    // order this test needs.
    Engine::SceneObject& scene = runtime.CreateObject("Scene", nullptr, false);
    runtime.CreateObject("Reader", &scene.transform()).AddComponent<Reader>(&record);
    Engine::SceneObject& managerObject = runtime.CreateObject("Manager", &scene.transform());
    managerObject.AddComponent<Manager>(&record);

    scene.SetActive(true);

    // The lookup registers the manager ahead of its own creation. When that creation comes, it
    // must recognise itself as the registered copy: it awakes once and is not destroyed as a
    // surplus one.
    EXPECT_EQ(record, (Record{"Reader sees Manager", "OnAwake Manager"}));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(IsKept(runtime, managerObject));
    // A scene change followed by a frame would take the object along with the old scene if it were
    // not kept.
    runtime.NewScene("Next");
    runtime.Tick(1 / 60.f);
    EXPECT_TRUE(managerObject.IsAlive());
}

TEST(Singleton, InstanceWithSeveralCopiesLogsEachAndPicksTheFirstInSearchOrder) {
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    Record record;
    Engine::SceneObject& scene = runtime.CreateObject("Scene", nullptr, false);
    runtime.CreateObject("Reader", &scene.transform()).AddComponent<Reader>(&record);
    std::vector<Engine::Ref<Engine::SceneObject>> copies;
    // The copies are added in the order the search is expected to visit them, so Alpha is both
    // "Instance 1" and the one picked.
    for (const char* name : {"Alpha", "Beta", "Gamma"}) {
        Engine::SceneObject& copy = runtime.CreateObject(name, &scene.transform());
        copy.AddComponent<Manager>(&record);
        copies.emplace_back(copy);
    }

    scene.SetActive(true);

    // One heading and one line per copy, four errors in all; the count is compared again after the
    // tick to show that nothing more was logged.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "There are more than one instances of singleton: ",
                                "Instance 1  SceneObject name: Alpha",
                                "Instance 2  SceneObject name: Beta",
                                "Instance 3  SceneObject name: Gamma",
                            }));
    EXPECT_EQ(record, (Record{"Reader sees Alpha", "OnAwake Alpha"}));
    runtime.Tick(1 / 60.f);
    // Alpha was registered by the reader's lookup, so Beta and Gamma find the place taken at their
    // creation and go at the end of the frame.
    EXPECT_TRUE(copies[0]);
    EXPECT_FALSE(copies[1]);
    EXPECT_FALSE(copies[2]);
    EXPECT_EQ(log.Errors().size(), 4u) << "later reads use the registration";
}

TEST(Singleton, InstanceWithNoCopyLogsAndSearchesAgainOnTheNextRead) {
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    Record record;

    // A failed search is not remembered: each of the two reads logs its own error, and a copy
    // created later can still be found.
    EXPECT_FALSE(Manager::Instance());
    EXPECT_FALSE(Manager::Instance());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>(2, "Can't find any instance of singleton")));

    Manager& created = runtime.CreateObject("Late").AddComponent<Manager>(&record);
    EXPECT_EQ(Manager::Instance(), &created);
    // Still the two errors from before, since the read above found the registered copy.
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(Singleton, SceneChangeKeepsTheRegisteredCopyAndTheNewSceneCopyDestroysItself) {
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    Record record;
    Manager& registered = runtime.CreateObject("Original").AddComponent<Manager>(&record);
    runtime.Tick(1 / 60.f);

    // The original is expected to outlive this change, so the copy created next meets a
    // registration that is still held and has its object destroyed during the following tick.
    runtime.NewScene("B");
    Engine::SceneObject& copy = runtime.CreateObject("FromB");
    copy.AddComponent<Manager>(&record);
    const Engine::Ref<Engine::SceneObject> copyRef = copy;
    runtime.Tick(1 / 60.f);

    EXPECT_TRUE(registered.IsAlive());
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(Manager::Instance(), &registered);
    EXPECT_EQ(record, Record{"OnAwake Original"});
    EXPECT_TRUE(log.Entries().empty());
}

TEST(Singleton, CopyCreatedAfterTheRegisteredOneWasDestroyedTakesOver) {
    Engine::Runtime runtime;
    Record record;
    Engine::SceneObject& first = runtime.CreateObject("First");
    first.AddComponent<Manager>(&record);
    // Removes the registered copy without waiting for a frame, so the registration must already be
    // free when the next copy is created. Otherwise the successor would count as surplus.
    runtime.DestroyImmediate(first);

    Manager& successor = runtime.CreateObject("Successor").AddComponent<Manager>(&record);

    EXPECT_EQ(Manager::Instance(), &successor);
    EXPECT_EQ(record, (Record{"OnAwake First", "OnAwake Successor"}));
}

}  // namespace

TEST(Singleton, ACopyBroughtByASceneLoadRunsNoHookAfterItsCreationAndNothingIsLogged) {
    Record record;  // outlives the runtime, whose shutdown still records
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    runtime.CreateObject("Original").AddComponent<Director>(&record);
    runtime.Tick(1 / 60.f);
    // Drops the original's lines from its start-up and first frame, leaving only what happens from
    // the scene change on.
    record.clear();

    runtime.NewScene("Next");
    Engine::SceneObject& copy = runtime.CreateObject("Copy");
    copy.AddComponent<Director>(&record);
    const Engine::Ref<Engine::SceneObject> copyRef = copy;
    // The first tick destroys the copy and the second gives a survivor the chance to run a frame.
    // The original runs in both, which accounts for the two lines expected.
    runtime.Tick(1 / 60.f);
    runtime.Tick(1 / 60.f);

    EXPECT_FALSE(copyRef);
    // No line begins with "Copy", not even for OnDisable or OnDestroy, and the original is neither
    // disabled nor started again by the scene change.
    EXPECT_EQ(record, (Record{"Original OnFrame", "Original OnFrame"}));
    EXPECT_TRUE(log.Entries().empty());
}
