#include <gtest/gtest.h>

#include "Engine/Core/Component.h"
#include "Engine/Core/ObjectMemory.h"
#include "Engine/Core/Runtime.h"
#include "Support/AllocationCounter.h"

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
