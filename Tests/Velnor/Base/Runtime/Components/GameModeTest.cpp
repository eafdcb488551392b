/*
 * Checks how a game mode binds callbacks to events and when it lets go of them. Adding binds a
 * callback each time, adding uniquely skips a pair already bound, and only removal or leaving the
 * mode detaches them.
 */
#include "Velnor/Base/Components/GameMode.h"

#include <gtest/gtest.h>

#include "Engine/Core/Delegate.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Velnor/Base/Components/GameModeController.h"

namespace {

using Velnor::Base::Components::GameMode;
using Velnor::Base::Components::GameModeController;

// Two delegates bound to Hit on the same counter compare equal, which the unique add depends on.
struct Counter {
    void Hit() { ++hits; }
    int hits = 0;
};

class GameModeTest : public ::testing::Test {
protected:
    // The runtime must come first, since the members below are created from it in order of
    // declaration; likewise counter before hit.
    Engine::Runtime runtime;
    GameMode& mode = runtime.CreateObject("Mode").AddComponent<GameMode>();
    GameModeController& controller = runtime.CreateObject("Controller").AddComponent<GameModeController>();
    Engine::Event<> clicked;
    Counter counter;
    Engine::Delegate<void()> hit = Engine::Bind<&Counter::Hit>(counter);
};

TEST_F(GameModeTest, AddUniqueBindsAnEqualPairOnceAndAddBindsItEveryTime) {
    struct Case {
        bool unique;
        std::size_t expectedListeners;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 2}}) {
        SCOPED_TRACE(c.unique ? "AddUniqueAutoEventListener" : "AddAutoEventListener");
        mode.Init(controller);
        counter.hits = 0;
        // The second callback is a fresh delegate equal to the first.
        for (const Engine::Delegate<void()>& action : {hit, Engine::Bind<&Counter::Hit>(counter)}) {
            if (c.unique) {
                mode.AddUniqueAutoEventListener(clicked, action);
            } else {
                mode.AddAutoEventListener(clicked, action);
            }
        }

        EXPECT_EQ(clicked.ListenerCount(), c.expectedListeners);
        clicked.Invoke();
        EXPECT_EQ(counter.hits, static_cast<int>(c.expectedListeners));

        // Leaves no listeners behind, so the second case also starts from zero.
        mode.RemoveAllAutoEventListeners();
        EXPECT_EQ(clicked.ListenerCount(), 0u);
    }
}

// Uniqueness covers the pair of event and callback, not the callback alone.
TEST_F(GameModeTest, AddUniqueStillBindsTheSameCallbackToAnotherEvent) {
    Engine::Event<> other;
    mode.Init(controller);
    mode.AddUniqueAutoEventListener(clicked, hit);
    mode.AddUniqueAutoEventListener(other, hit);

    EXPECT_EQ(clicked.ListenerCount(), 1u);
    EXPECT_EQ(other.ListenerCount(), 1u);
}

TEST_F(GameModeTest, ExitDetachesBindingsAndDeactivatesWhileEnterAndResetKeepThem) {
    mode.Init(controller);
    mode.OnEnter();
    mode.AddAutoEventListener(clicked, hit);

    // Entering again without an exit must neither drop the binding nor double it.
    mode.OnEnter();
    mode.OnReset();
    EXPECT_EQ(clicked.ListenerCount(), 1u);

    mode.OnExit();
    EXPECT_EQ(clicked.ListenerCount(), 0u);
    EXPECT_FALSE(mode.Enabled());
    EXPECT_FALSE(mode.sceneObject().ActiveSelf());

    // An exit is not final: entering switches the object and the component back on.
    mode.OnEnter();
    EXPECT_TRUE(mode.IsActiveAndEnabled());
}

}  // namespace
