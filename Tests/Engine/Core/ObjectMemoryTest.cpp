#include <gtest/gtest.h>

#include "Engine/Core/Component.h"
#include "Engine/Core/ObjectMemory.h"
#include "Engine/Core/Runtime.h"
#include "Support/AllocationCounter.h"

#include <vector>

namespace {

struct Ballast : Engine::Component {
    char payload[200] = {};
};

}  // namespace

TEST(ObjectMemory, AReleasedBlockServesTheNextObjectOfItsSize) {
    void* first = Engine::ObjectMemory::Allocate(72);
    Engine::ObjectMemory::Release(first, 72);
    const Testing::AllocationCounter counter;
    void* second = Engine::ObjectMemory::Allocate(70);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(second, first) << "sizes of one class share their blocks";
    Engine::ObjectMemory::Release(second, 70);
}

// Stocking the same counts again, as a second Runtime loading the same templates does, finds them free
// and makes no more: the lists do not grow with each load.
TEST(ObjectMemory, StockedBlocksServeThatManyObjectsOfTheirSizeAndAreNotStockedTwice) {
    // A size no other test uses, so that no released block of its class is waiting.
    constexpr std::size_t size = 3000;
    Engine::ObjectMemory::BlockCounts counts{};
    Engine::ObjectMemory::Count(counts, size, 3);
    std::vector<void*> blocks;
    blocks.reserve(4);
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        Engine::ObjectMemory::Stock(counts);
        const Testing::AllocationCounter counter;
        for (int i = 0; i < 4; ++i)
            blocks.push_back(Engine::ObjectMemory::Allocate(size));
        EXPECT_EQ(counter.Count(), load == 0 ? 1u : 0u)
            << "three stocked, and the fourth kept from the first";
        for (void* block : blocks)
            Engine::ObjectMemory::Release(block, size);
        blocks.clear();
    }
    Engine::ObjectMemory::Stock(counts);
    const Testing::AllocationCounter counter;
    Engine::ObjectMemory::Stock(counts);
    EXPECT_EQ(counter.Count(), 0u);
}

// An empty block has no room for the free list's link: it goes back to the heap, which the sanitizer build
// checks.
TEST(ObjectMemory, EmptyBlocksCanBeReleasedAndAskedForAgain) {
    void* first = Engine::ObjectMemory::Allocate(0);
    void* second = Engine::ObjectMemory::Allocate(0);
    EXPECT_NE(first, second);
    Engine::ObjectMemory::Release(first, 0);
    Engine::ObjectMemory::Release(second, 0);
    Engine::ObjectMemory::Release(Engine::ObjectMemory::Allocate(0), 0);
}

TEST(ObjectMemory, AComponentAddedAfterOneWasDestroyedTakesItsMemory) {
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.CreateObject("Holder");
    // Twice, so that the runtime's own lists have grown to what one component needs.
    for (int round = 0; round < 2; ++round) {
        runtime.DestroyImmediate(object.AddComponent<Ballast>());
        runtime.Tick(0.02f);
    }
    const Testing::AllocationCounter counter;
    object.AddComponent<Ballast>();
    EXPECT_EQ(counter.Count(), 0u);
}
