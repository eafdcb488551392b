#include "Engine/Physics/BulletPool.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Core/Runtime.h"
#include "PhysicsScene.h"
#include "Support/AllocationCounter.h"

using Engine::BulletPool;

TEST(BulletPool, SmallBlocksAreHandedOutAgainWhileAWorldLivesAndLargeOnesNever) {
    const BulletPool::User user;
    void* small = BulletPool::Allocate(100);
    BulletPool::Free(small);
    const std::size_t reused = BulletPool::Reused();
    void* again = BulletPool::Allocate(97);
    EXPECT_EQ(again, small);
    EXPECT_EQ(BulletPool::Reused(), reused + 1);
    void* large = BulletPool::Allocate(4096);
    BulletPool::Free(large);
    void* largeAgain = BulletPool::Allocate(4096);
    EXPECT_EQ(BulletPool::Reused(), reused + 1);
    BulletPool::Free(largeAgain);
    BulletPool::Free(again);
    BulletPool::Free(nullptr);
}

// Colliders that an animation moves keep moving between the broadphase's sets, which frees and makes tree
// nodes: steady play must not reach the allocator for them.
TEST(BulletPool, PhysicsWithMovingCollidersAndAFallingBodyAllocatesNothingOnceWarm) {
    Engine::Runtime runtime;
    Engine::BoxCollider& floor = PhysicsTesting::AddBox(runtime, "floor", {0, -1, 0}, {20, 1, 20});
    Engine::BoxCollider& door = PhysicsTesting::AddBox(runtime, "door", {3, 0, 0});
    PhysicsTesting::AddBody(runtime, "crate", {0, 3, 0});
    const auto play = [&](int frames, int from) {
        for (int frame = from; frame < from + frames; ++frame) {
            // Still for a while, then moving: each round trip between the sets of the broadphase.
            if (frame % 40 < 20)
                door.transform().SetPosition({3, std::sin(frame * 0.1f), 0});
            floor.transform().SetPosition({0, -1, (frame / 60) % 2 * 0.5f});
            runtime.Tick(runtime.FixedDeltaTime());
        }
    };
    play(240, 0);
    const Testing::AllocationCounter counter;
    play(480, 240);
    EXPECT_EQ(counter.Count(), 0u);
}

// Each loaded template stocks what all of them take together: stocking again tops the free blocks up to
// that, rather than adding as many more.
TEST(BulletPool, StockingTopsTheFreeBlocksUpToTheCountsAndTheyAreHandedOutWithoutTheHeap) {
    const BulletPool::User user;
    BulletPool::BlockCounts counts{};
    BulletPool::Count(counts, 200, 3);
    BulletPool::Count(counts, 4096, 5);
    BulletPool::Stock(counts);
    const std::size_t kept = BulletPool::KeptFor(200);
    EXPECT_GE(kept, 3u);
    BulletPool::Stock(counts);
    EXPECT_EQ(BulletPool::KeptFor(200), kept);
    EXPECT_EQ(BulletPool::KeptFor(4096), 0u);
    void* blocks[3];
    {
        const Testing::AllocationCounter counter;
        for (void*& block : blocks)
            block = BulletPool::Allocate(193);
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_EQ(BulletPool::KeptFor(200), kept - 3);
    for (void* block : blocks)
        BulletPool::Free(block);
}
