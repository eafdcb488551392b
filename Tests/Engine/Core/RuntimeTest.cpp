#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <utility>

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
