#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <utility>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Support/AllocationCounter.h"

namespace {

// Start-up hooks are process-wide and stay registered, so these only count.
int addedHookRuns = 0;
int addingHookRuns = 0;

template <std::size_t>
void Added() {
    ++addedHookRuns;
}

template <std::size_t... I>
constexpr std::array<Engine::Runtime::StartupHook, sizeof...(I)> AddedHooks(std::index_sequence<I...>) {
    return {&Added<I>...};
}
constexpr auto addedHooks = AddedHooks(std::make_index_sequence<40>());

// Like a layer that registers the layers it builds on from its own start-up hook.
void AddsMoreHooks() {
    ++addingHookRuns;
    for (Engine::Runtime::StartupHook hook : addedHooks)
        Engine::Runtime::AddStartupHook(hook);
}

}  // namespace

TEST(Runtime, AStartupHookThatAddsHooksHasThemRunFromTheNextStart) {
    Engine::Runtime::AddStartupHook(&AddsMoreHooks);
    { const Engine::Runtime first; }
    EXPECT_EQ(addingHookRuns, 1);
    EXPECT_EQ(addedHookRuns, 0);
    { const Engine::Runtime second; }
    EXPECT_EQ(addingHookRuns, 2);
    EXPECT_EQ(addedHookRuns, 40);
}

// Room made for a hierarchy of a template's size: destroying the first such copy grows none of the lists
// the runtime works through.
TEST(Runtime, DestroyingAHierarchyOfTheReservedSizeGrowsNoneOfItsLists) {
    Engine::Runtime runtime;
    // A small round first, for what every destruction and frame touches whatever its size.
    runtime.Destroy(runtime.CreateObject("warm-up"));
    runtime.Tick(0.02f);
    constexpr std::size_t size = 200;
    runtime.ReserveForHierarchy(size, 0);
    Engine::SceneObject& root = runtime.CreateObject("root");
    Engine::SceneObject* parent = &root;
    for (std::size_t i = 1; i < size; ++i)
        parent = &runtime.CreateObject("link", &parent->transform(), true);

    const Testing::AllocationCounter counter;
    runtime.Destroy(root);
    runtime.Tick(0.02f);
    EXPECT_EQ(counter.Count(), 0u);
}
