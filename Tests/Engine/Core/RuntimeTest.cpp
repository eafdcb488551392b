#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/ObjectMemory.h"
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

class Ticking : public Engine::Component {
protected:
    void OnFrame() override {}
    void OnAfterFrame() override {}
};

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

TEST(Runtime, ReservedHierarchiesLiveAtOnceWithoutGrowingItsLists) {
    Engine::Runtime runtime;
    constexpr std::size_t size = 60;
    const Engine::ObjectCapacity rootCapacity{1, size - 1};
    const Engine::ObjectCapacity capacity{1, 0};
    // Two templates of this size loaded: both may live at once.
    Engine::ObjectMemory::BlockCounts blocks{};
    for (int copy = 0; copy < 2; ++copy) {
        runtime.ReserveForHierarchy(size, 2 * size);
        Engine::SceneObject::CountMemory(blocks, rootCapacity);
        Engine::ObjectMemory::Count(blocks, sizeof(Ticking), size);
        for (std::size_t i = 1; i < size; ++i)
            Engine::SceneObject::CountMemory(blocks, capacity);
    }
    Engine::ObjectMemory::Stock(blocks);
    const auto build = [&] {
        Engine::SceneObject& root = runtime.CreateObject("root", nullptr, true, rootCapacity);
        root.AddComponent<Ticking>();
        for (std::size_t i = 1; i < size; ++i)
            runtime.CreateObject("item", &root.transform(), true, capacity).AddComponent<Ticking>();
        return &root;
    };
    Engine::SceneObject* first = build();
    runtime.Tick(0.02f);

    const Testing::AllocationCounter counter;
    Engine::SceneObject* second = build();
    runtime.Tick(0.02f);
    runtime.Destroy(*first);
    runtime.Tick(0.02f);
    runtime.Destroy(*second);
    runtime.Tick(0.02f);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(runtime.FrameHookCount(), 0u);
}
