/*
 * Checks random picks and shuffles on fixed arrays, C arrays and spans, using scripted generators
 * in place of real randomness. A test queues the numbers to be drawn, calls the helper, then
 * compares both the result and the recorded draws, so the requested ranges and the number of draws
 * are pinned as well. Calls without a generator argument are checked through the global one.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Velnor/Base/Extensions/ArrayExtensions.h"
#include "Velnor/Base/Runtime/Extensions/ScriptedRandom.h"

using Velnor::Base::Runtime::Extensions::ArrayExtensions;

namespace {

using Draws = std::vector<std::string>;

// True when the call compiles for A. The expression is never run, so overload selection can be
// tested with static_assert.
template <class A>
concept TakenAsArray = requires(A& array) {
    ArrayExtensions::GetRandom(array);
};

// A vector is a list: only ListExtensions takes it, so no call on one can mean either.
static_assert(TakenAsArray<std::array<int, 3>>);
static_assert(TakenAsArray<int[3]>);
static_assert(TakenAsArray<std::span<int>>);
static_assert(!TakenAsArray<std::vector<int>>);

}  // namespace

TEST(ArrayExtensions, GetRandomTakesStdArraysCArraysAndSpans) {
    std::array<int, 3> standard = {10, 20, 30};
    int plain[] = {40, 50, 60};
    std::vector<int> storage = {70, 80, 90};

    ScriptedSeededRandom random;
    // Used up in order, one per call, as indices: 1 picks 20, 2 picks 60 and 0 picks 70. The upper
    // bound in the recorded draws is the array's length and is exclusive.
    random.ranged = {1, 2, 0};
    EXPECT_EQ(ArrayExtensions::GetRandom(standard, random), 20);
    EXPECT_EQ(ArrayExtensions::GetRandom(plain, random), 60);
    EXPECT_EQ(ArrayExtensions::GetRandom(std::span<const int>(storage), random), 70);
    EXPECT_EQ(random.draws, (Draws{"Next(0, 3)", "Next(0, 3)", "Next(0, 3)"}));

    ScriptedGlobalRandom global;
    global.intRanges = {2};
    EXPECT_EQ(ArrayExtensions::GetRandom(standard), 30);
    EXPECT_EQ(global.draws, (Draws{"IntRange(0, 3)"}));
}

TEST(ArrayExtensions, EmptyArraysGiveTheDefaultWithoutDrawing) {
    const std::array<std::string, 0> none{};
    ScriptedSeededRandom random;
    ScriptedGlobalRandom global;

    EXPECT_EQ(ArrayExtensions::GetRandom(none, random), "");
    // A leftover value shows that a failed pick overwrites the output with the default instead of
    // leaving it alone.
    std::string result = "stale";
    EXPECT_FALSE(ArrayExtensions::TryGetRandom(none, random, result));
    EXPECT_EQ(result, "");
    result = "stale";
    EXPECT_FALSE(ArrayExtensions::TryGetRandom(std::span<const std::string>(), result));
    EXPECT_EQ(result, "");

    std::array<int, 0> emptyInts{};
    ArrayExtensions::Shuffle(emptyInts, random);
    ArrayExtensions::Shuffle(emptyInts);
    // Checked after the picks and shuffles above, so none of them used up a number from either
    // generator.
    EXPECT_TRUE(random.draws.empty());
    EXPECT_TRUE(global.draws.empty());
}

TEST(ArrayExtensions, TryGetRandomOnAFilledArrayReturnsTheDrawnElement) {
    const std::array<int, 2> pair = {4, 5};
    ScriptedSeededRandom random;
    random.ranged = {1};
    int result = 0;
    EXPECT_TRUE(ArrayExtensions::TryGetRandom(pair, random, result));
    EXPECT_EQ(result, 5);
    EXPECT_EQ(random.draws, (Draws{"Next(0, 2)"}));
}

TEST(ArrayExtensions, ShuffleMakesTheSameDrawsAsAListShuffle) {
    std::array<int, 4> standard = {1, 2, 3, 4};
    ScriptedSeededRandom random;
    // Position i swaps with a draw from i to the end: 2 gives 3, 2, 1, 4, then 3 gives 3, 4, 1, 2.
    // The draws 2 and 3 swap elements with themselves, and the last position still draws although
    // it has one candidate.
    random.ranged = {2, 3, 2, 3};
    ArrayExtensions::Shuffle(standard, random);
    EXPECT_EQ(standard, (std::array<int, 4>{3, 4, 1, 2}));
    EXPECT_EQ(random.draws, (Draws{"Next(0, 4)", "Next(1, 4)", "Next(2, 4)", "Next(3, 4)"}));

    // Through a span the shuffle permutes the storage it views.
    std::vector<int> storage = {1, 2, 3};
    ScriptedGlobalRandom global;
    // The draw 2 swaps the ends of 1, 2, 3; the next two leave each element in place.
    global.intRanges = {2, 1, 2};
    ArrayExtensions::Shuffle(std::span<int>(storage));
    EXPECT_EQ(storage, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(global.draws, (Draws{"IntRange(0, 3)", "IntRange(1, 3)", "IntRange(2, 3)"}));
}
