/*
 * Tests the list helpers, most closely the random ones, which come in a form that draws from a
 * supplied generator and a form that draws from the global one. The table tests run each case
 * through both forms with scripted draws and compare the log of draws as well as the result, so an
 * extra or missing draw fails even when the result happens to be right. One shuffle test uses real
 * seeded generators instead, and the last test scripts indices that lie outside the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/SeededRandom.h"
#include "Velnor/Base/Extensions/ListExtensions.h"
#include "Velnor/Base/Runtime/Extensions/ScriptedRandom.h"

using Velnor::Base::Runtime::Extensions::ListExtensions;

namespace {

using Draws = std::vector<std::string>;

// The draws a shuffle of n elements must make: range(i, n) for i = 0 .. n - 1.
Draws ShuffleDraws(const char* name, int n) {
    Draws draws;
    // The final entry is range(n - 1, n), which leaves no choice, yet that draw is still expected.
    for (int i = 0; i < n; ++i)
        draws.push_back(fmt::format("{}({}, {})", name, i, n));
    return draws;
}

}  // namespace

TEST(ListExtensions, IsNullOrEmptyForAbsentAndEmptyListsOnly) {
    const std::vector<int> empty;
    const std::vector<int> one = {7};
    // The cast gives the null a list type; a bare nullptr carries no element type.
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(&empty));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(&one));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(empty));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(one));
}

TEST(ListExtensions, GetRandomReturnsTheElementAtTheOneIndexDrawn) {
    struct Case {
        std::vector<int> list;
        std::int32_t index;
        int expected;
        Draws supplied;
        Draws global;
    };
    // The index comes from a range that starts at 0 and excludes the size: three elements give
    // Next(0, 3), and a scripted 2 selects 30. A single element still costs a draw.
    const Case cases[] = {
        {{10, 20, 30}, 2, 30, {"Next(0, 3)"}, {"IntRange(0, 3)"}},
        {{10, 20, 30}, 0, 10, {"Next(0, 3)"}, {"IntRange(0, 3)"}},
        {{7}, 0, 7, {"Next(0, 1)"}, {"IntRange(0, 1)"}},
        {{}, 0, 0, {}, {}},  // the default value, and the generators are left untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.size());
        ScriptedSeededRandom random;
        random.ranged = {c.index};
        EXPECT_EQ(ListExtensions::GetRandom(c.list, random), c.expected);
        EXPECT_EQ(random.draws, c.supplied);

        // Replaces the global generator until the end of this iteration, so the call without a
        // generator argument draws from it.
        ScriptedGlobalRandom global;
        global.intRanges = {c.index};
        EXPECT_EQ(ListExtensions::GetRandom(c.list), c.expected);
        EXPECT_EQ(global.draws, c.global);
    }
}

TEST(ListExtensions, GetRandomOnAnEmptyListGivesTheDefaultOfReferenceLikeTypes) {
    ScriptedSeededRandom random;
    ScriptedGlobalRandom global;
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<std::string>{}, random), "");
    // The element type is itself a pointer here, so its default is null, and as with the strings
    // no draw may be spent.
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<const int*>{}), nullptr);
    EXPECT_TRUE(random.draws.empty());
    EXPECT_TRUE(global.draws.empty());
}

TEST(ListExtensions, TryGetRandomReportsWhetherThereWasAnElement) {
    struct Case {
        std::vector<int> list;
        bool found;
        int result;
        std::size_t draws;
    };
    const Case cases[] = {{{}, false, 0, 0}, {{4, 5}, true, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.size());
        ScriptedSeededRandom random;
        // Scripted in both cases, but only the two-element list consumes it, picking index 1 and
        // so the value 5.
        random.ranged = {1};
        int result = -99;  // overwritten even when nothing is found
        EXPECT_EQ(ListExtensions::TryGetRandom(c.list, random, result), c.found);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(random.draws.size(), c.draws);

        ScriptedGlobalRandom global;
        global.intRanges = {1};
        // Set back to the sentinel so that the global form has to overwrite it by itself.
        result = -99;
        EXPECT_EQ(ListExtensions::TryGetRandom(c.list, result), c.found);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(global.draws.size(), c.draws);
    }
}

TEST(ListExtensions, GetRandomItemsTakesTheLowestKeysWithTiesInListOrder) {
    struct Case {
        const char* name;
        std::vector<int> list;
        std::int32_t count;
        std::vector<std::int32_t> keys;  // one per element; the global form draws key / 100
        std::vector<int> expected;
        std::size_t draws;
    };
    // Each element gets one key, and the elements with the lowest keys are returned in key order.
    // Keys 30, 10, 20, 10 rank the elements 2, 4, 3, 1, so a count of 2 gives {2, 4} and a count
    // of 9 gives all four. A key is drawn for every element even when fewer are wanted, hence 4
    // draws for a count of 2, but a count of zero or less draws none.
    const Case cases[] = {
        {"count zero draws nothing", {1, 2, 3}, 0, {}, {}, 0},
        {"negative count draws nothing", {1, 2, 3}, -2, {}, {}, 0},
        {"empty list", {}, 3, {}, {}, 0},
        {"ascending keys", {1, 2, 3, 4}, 2, {30, 10, 20, 10}, {2, 4}, 4},
        {"more than the list holds", {1, 2, 3, 4}, 9, {30, 10, 20, 10}, {2, 4, 3, 1}, 4},
        {"all keys tie", {1, 2, 3, 4}, 3, {5, 5, 5, 5}, {1, 2, 3}, 4},
        {"equal values at two positions", {5, 5, 6}, 2, {1, 2, 3}, {5, 5}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> before = c.list;

        ScriptedSeededRandom random;
        random.plain.assign(c.keys.begin(), c.keys.end());
        EXPECT_EQ(ListExtensions::GetRandomItems(c.list, random, c.count), c.expected);
        EXPECT_EQ(random.draws, Draws(c.draws, "Next()"));

        ScriptedGlobalRandom global;
        // Dividing by 100 keeps the order and the ties of the integer keys, so both forms can
        // share one expected result.
        for (const std::int32_t key : c.keys)
            global.values.push_back(static_cast<float>(key) / 100.0f);
        EXPECT_EQ(ListExtensions::GetRandomItems(c.list, c.count), c.expected);
        EXPECT_EQ(global.draws, Draws(c.draws, "Value()"));

        EXPECT_EQ(c.list, before);
    }
}

TEST(ListExtensions, GetRandomItemsKeepsTiedKeysInListOrderOnLongLists) {
    // Forty elements in four blocks of ten tied keys, the last block lowest: long enough that a sort
    // which is not stable reorders ties.
    std::vector<int> list;
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) {
        list.push_back(i);
        // Blocks come out last to first while each keeps its inner order: position 0 expects 30,
        // position 9 expects 39 and position 10 expects 20.
        expected.push_back((3 - i / 10) * 10 + i % 10);
    }
    ScriptedSeededRandom random;
    ScriptedGlobalRandom global;
    for (int i = 0; i < 40; ++i) {
        // Elements 0 to 9 get key 3 and elements 30 to 39 get key 0, with the blocks between them
        // at 2 and 1.
        random.plain.push_back(3 - i / 10);
        global.values.push_back(static_cast<float>(3 - i / 10) / 4.0f);
    }
    EXPECT_EQ(ListExtensions::GetRandomItems(list, random, 40), expected);
    EXPECT_EQ(ListExtensions::GetRandomItems(list, 40), expected);
}

TEST(ListExtensions, ShuffleSwapsEachPositionWithOneDrawnAtOrAfterIt) {
    struct Case {
        std::vector<int> list;
        std::vector<std::int32_t> picks;
        std::vector<int> expected;
    };
    // Picks 2, 3, 2, 3 on {1, 2, 3, 4}: swapping positions 0 and 2 gives {3, 2, 1, 4}, swapping 1
    // and 3 gives {3, 4, 1, 2}, and the last two picks swap a position with itself.
    const Case cases[] = {
        {{}, {}, {}},
        {{9}, {0}, {9}},  // one draw, always the element itself
        {{1, 2, 3, 4}, {2, 3, 2, 3}, {3, 4, 1, 2}},
        {{1, 2, 3, 4}, {3, 2, 3, 3}, {4, 3, 1, 2}},
        {{1, 2, 3}, {0, 1, 2}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.size());
        const int n = static_cast<int>(c.list.size());

        std::vector<int> list = c.list;
        ScriptedSeededRandom random;
        random.ranged.assign(c.picks.begin(), c.picks.end());
        ListExtensions::Shuffle(list, random);
        EXPECT_EQ(list, c.expected);
        EXPECT_EQ(random.draws, ShuffleDraws("Next", n));

        // Shuffle works in place, so the second form has to start from a new copy.
        list = c.list;
        ScriptedGlobalRandom global;
        global.intRanges.assign(c.picks.begin(), c.picks.end());
        ListExtensions::Shuffle(list);
        EXPECT_EQ(list, c.expected);
        EXPECT_EQ(global.draws, ShuffleDraws("IntRange", n));
    }
}

TEST(ListExtensions, ShuffleWithTheSameSeedGivesTheSamePermutation) {
    const std::vector<std::string> source = {"a", "b", "c", "d", "e", "f", "g", "h"};
    std::vector<std::string> first = source;
    std::vector<std::string> second = source;
    // Two generators with equal seeds are needed: a single shared one would already have advanced
    // by the second shuffle.
    Engine::SeededRandom firstRandom(42);
    Engine::SeededRandom secondRandom(42);
    ListExtensions::Shuffle(first, firstRandom);
    ListExtensions::Shuffle(second, secondRandom);
    EXPECT_EQ(first, second);
    // Equal results alone would also pass if both shuffles lost or repeated the same element.
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), source.begin()));
}

TEST(ListExtensions, AnIndexOutsideTheListThrowsInsteadOfReadingPastIt) {
    const std::vector<int> list = {1, 2, 3};
    ScriptedSeededRandom random;
    // One past the last valid index. The scripted generator returns its values without clamping
    // them to the requested range, which is how such an index can reach the helper.
    random.ranged = {3};
    EXPECT_THROW(ListExtensions::GetRandom(list, random), std::out_of_range);

    std::vector<int> shuffled = list;
    ScriptedGlobalRandom global;
    // The very first pick is negative, covering the lower side as the 3 above covers the upper
    // one.
    global.intRanges = {-1};
    EXPECT_THROW(ListExtensions::Shuffle(shuffled), std::out_of_range);
}
