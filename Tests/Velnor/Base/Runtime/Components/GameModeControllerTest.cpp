/*
 * Checks how a controller sets up its list of game modes and moves from one to another. The
 * recording modes write their hooks into one shared record, so the order of calls across several
 * modes can be compared as a plain list. A test adds its modes, starts the controller with them
 * and usually clears the record before the step it examines. The lookups differ on purpose: going
 * to a mode or getting one needs its exact class, while asking for the current mode also accepts a
 * base class.
 */
#include "Velnor/Base/Components/GameModeController.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Event.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"

namespace {

using Record = std::vector<std::string>;
using Velnor::Base::Components::GameMode;
using Velnor::Base::Components::GameModeController;

// Records every hook it receives as "<name>.<hook>".
class RecordingMode : public GameMode {
public:
    explicit RecordingMode(Record* record) : record(record) {}

    // Like the other hooks, runs the base first, so the mode really changes state, and then
    // records the call.
    void Init(GameModeController& controller) override {
        GameMode::Init(controller);
        Add("Init");
    }
    void OnEnter() override {
        GameMode::OnEnter();
        Add("OnEnter");
    }
    void OnExit() override {
        GameMode::OnExit();
        Add("OnExit");
    }
    void OnReset() override {
        GameMode::OnReset();
        Add("OnReset");
    }

    // Compares addresses: the mode must hold this very controller.
    bool HasController(const GameModeController& expected) const { return controller == &expected; }

private:
    void Add(const char* hook) { record->push_back(sceneObject().Name() + "." + hook); }
    Record* record;
};

// This class and the two below add nothing but a type of their own, which is what the controller
// tells modes apart by.
class ModeA : public RecordingMode {
    using RecordingMode::RecordingMode;
};
class ModeB : public RecordingMode {
    using RecordingMode::RecordingMode;
};
class ModeC : public RecordingMode {
    using RecordingMode::RecordingMode;
};

class GameModeControllerTest : public ::testing::Test {
protected:
    // Creates a mode on its own active object, named after the object.
    template <class T>
    T& AddMode(const char* name) {
        return runtime.CreateObject(name).AddComponent<T>(&record);
    }

    // Authors the list on an inactive controller, then activates it so that its set-up runs.
    void StartController(std::vector<Engine::Ref<GameMode>> modes) {
        Engine::SceneObject& object = runtime.CreateObject("Controller", nullptr, false);
        controller = &object.AddComponent<GameModeController>();
        controller->gameModeList = std::move(modes);
        object.SetActive(true);
    }

    Engine::Runtime runtime;
    Record record;
    GameModeController* controller = nullptr;
};

// The list runs against the order of creation, so the record shows that the list decides. Each
// mode is initialised and exited before the next one is touched, which leaves them all inactive
// and no mode current.
TEST_F(GameModeControllerTest, SetUpInitialisesAndExitsEveryModeInListOrder) {
    ModeA& a = AddMode<ModeA>("A");
    ModeB& b = AddMode<ModeB>("B");

    StartController({&b, &a});

    EXPECT_EQ(record, (Record{"B.Init", "B.OnExit", "A.Init", "A.OnExit"}));
    for (RecordingMode* mode : {static_cast<RecordingMode*>(&a), static_cast<RecordingMode*>(&b)}) {
        SCOPED_TRACE(mode->sceneObject().Name());
        EXPECT_FALSE(mode->Enabled());
        EXPECT_FALSE(mode->sceneObject().ActiveSelf());
        EXPECT_TRUE(mode->HasController(*controller));
    }
    // Starts out non-null to show that a failed query overwrites it with null.
    GameMode* current = &a;
    EXPECT_FALSE(controller->TryGetCurrentGameMode(current));
    EXPECT_EQ(current, nullptr);
}

// The two modes overlap: the new one is entered while the old one is still active. The first GoTo
// has no old mode to exit, so it records only A.OnEnter.
TEST_F(GameModeControllerTest, GoToEntersTheNewModeBeforeTheOldOneExits) {
    ModeA& a = AddMode<ModeA>("A");
    ModeB& b = AddMode<ModeB>("B");
    StartController({&a, &b});
    Engine::Event<> tapped;
    int taps = 0;

    record.clear();
    controller->GoTo<ModeA>();
    EXPECT_EQ(record, Record{"A.OnEnter"});
    EXPECT_TRUE(a.IsActiveAndEnabled());
    // Bound after A was entered, so only A's exit can detach it before the event is invoked.
    a.AddAutoEventListener(tapped, [&] { ++taps; });

    record.clear();
    controller->GoTo<ModeB>();
    EXPECT_EQ(record, (Record{"B.OnEnter", "A.OnExit"}));
    EXPECT_TRUE(b.IsActiveAndEnabled());
    EXPECT_FALSE(a.sceneObject().ActiveSelf());
    EXPECT_FALSE(a.Enabled());
    tapped.Invoke();
    EXPECT_EQ(taps, 0) << "the old mode's bindings are detached";

    ModeB* currentB = nullptr;
    ModeA* currentA = &a;
    GameMode* currentBase = nullptr;
    EXPECT_TRUE(controller->TryGetCurrentGameMode(currentB));
    EXPECT_EQ(currentB, &b);
    EXPECT_FALSE(controller->TryGetCurrentGameMode(currentA));
    EXPECT_EQ(currentA, nullptr);
    EXPECT_TRUE(controller->TryGetCurrentGameMode(currentBase)) << "a base class matches the current mode";
    EXPECT_EQ(currentBase, &b);
}

// Neither exit nor enter runs, and since it is the exit that drops bindings, the listener still
// gets the one tap.
TEST_F(GameModeControllerTest, GoToTheCurrentModeOnlyResetsItAndKeepsItsBindings) {
    ModeA& a = AddMode<ModeA>("A");
    StartController({&a});
    controller->GoTo<ModeA>();
    Engine::Event<> tapped;
    int taps = 0;
    a.AddAutoEventListener(tapped, [&] { ++taps; });

    record.clear();
    controller->GoTo<ModeA>();

    EXPECT_EQ(record, Record{"A.OnReset"});
    EXPECT_TRUE(a.IsActiveAndEnabled());
    tapped.Invoke();
    EXPECT_EQ(taps, 1);
}

// ModeC exists in the scene but not in the list, and the two base classes match A only by
// inheritance. All three calls do nothing, without even a log entry, and A stays current.
TEST_F(GameModeControllerTest, GoToAClassWithoutAnExactRegistrationIsIgnored) {
    ModeA& a = AddMode<ModeA>("A");
    AddMode<ModeC>("C");
    StartController({&a});
    controller->GoTo<ModeA>();
    Engine::Log::Capture log;

    record.clear();
    controller->GoTo<ModeC>();
    controller->GoTo<GameMode>();
    controller->GoTo<RecordingMode>();

    EXPECT_TRUE(record.empty());
    EXPECT_TRUE(log.Entries().empty());
    ModeA* current = nullptr;
    EXPECT_TRUE(controller->TryGetCurrentGameMode(current));
    EXPECT_EQ(current, &a);
}

// Here a class that is not registered throws, where GoTo would ignore it.
TEST_F(GameModeControllerTest, GetGameModeFindsOnlyTheExactRegisteredClass) {
    ModeA& a = AddMode<ModeA>("A");
    StartController({&a});

    EXPECT_EQ(&controller->GetGameMode<ModeA>(), &a);
    EXPECT_THROW(controller->GetGameMode<ModeB>(), std::out_of_range);
    EXPECT_THROW(controller->GetGameMode<GameMode>(), std::out_of_range);
}

// The third entry repeats ModeA, which raises an exception that ends the set-up and is logged
// once. A and B are already done and stay registered; the duplicate is refused before its Init,
// and C is never reached, so both keep their active objects.
TEST_F(GameModeControllerTest, SecondModeOfOneClassStopsTheSetUpThere) {
    ModeA& a = AddMode<ModeA>("A");
    ModeB& b = AddMode<ModeB>("B");
    ModeA& again = AddMode<ModeA>("AAgain");
    ModeC& c = AddMode<ModeC>("C");
    Engine::Log::Capture log;

    StartController({&a, &b, &again, &c});

    EXPECT_EQ(log.Messages(Engine::LogLevel::Exception).size(), 1u);
    EXPECT_EQ(record, (Record{"A.Init", "A.OnExit", "B.Init", "B.OnExit"}));
    EXPECT_TRUE(again.IsActiveAndEnabled());
    EXPECT_TRUE(c.IsActiveAndEnabled());
    EXPECT_EQ(&controller->GetGameMode<ModeA>(), &a);
    EXPECT_THROW(controller->GetGameMode<ModeC>(), std::out_of_range);
}

}  // namespace
