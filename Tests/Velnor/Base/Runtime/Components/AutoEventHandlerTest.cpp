/*
 * Checks that two handlers compare equal exactly when they name the same event object and their
 * callbacks share both method and target.
 */
#include "Velnor/Base/Components/AutoEventHandler.h"

#include <gtest/gtest.h>

namespace {

using Velnor::Base::Components::AutoEventHandler;

struct Target {
    void Run() {}
    void Other() {}
};

TEST(AutoEventHandler, EqualWhenBothTheEventAndTheCallbackTargetMatch) {
    // Two events of the same type with no subscribers, so identity is what tells them apart.
    Engine::Event<> first;
    Engine::Event<> second;
    Target one;
    Target two;
    const AutoEventHandler handler(first, Engine::Bind<&Target::Run>(one));

    struct Case {
        const char* name;
        AutoEventHandler other;
        bool equal;
    };
    // Each unequal row differs from handler in one part, so a failure points at the comparison
    // that was missed.
    const Case cases[] = {
        {"same event, same method on same target", {first, Engine::Bind<&Target::Run>(one)}, true},
        {"same event, other target", {first, Engine::Bind<&Target::Run>(two)}, false},
        {"same event, other method", {first, Engine::Bind<&Target::Other>(one)}, false},
        {"other event", {second, Engine::Bind<&Target::Run>(one)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(handler == c.other, c.equal);
    }
}

}  // namespace
