/*
 * Checks how a level number picks a template from the generator's list, and what an empty list
 * does. The templates are bare paths, so the lookup is tested without loading content.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "Engine/Content/Template.h"
#include "Scripts/Level.h"
#include "Scripts/LevelGenerator.h"

namespace {

// Templates told apart by their paths; nothing is loaded.
void AddLevels(LevelGenerator& generator, int count) {
    for (int i = 0; i < count; ++i)
        generator.levels.emplace_back("levels/Level" + std::to_string(i) + ".template.json", nullptr);
}

}  // namespace

// From 1 upwards the index is (level - 1) mod count: level 12 of 5 gives 11 mod 5 = 1. Zero and
// negative numbers give the first entry, including the smallest int32, from which 1 cannot be
// subtracted without overflow.
TEST(LevelGenerator, LevelNumbersAreOneBasedAndWrapAroundTheList) {
    struct Case {
        int templates;
        std::int32_t level;
        int index;
    };
    const Case cases[] = {
        {3, 0, 0},
        {3, 1, 0},
        {3, 2, 1},
        {3, 3, 2},
        {3, 4, 0},
        {3, 7, 0},
        {3, -5, 0},
        {5, 5, 4},
        {5, 6, 0},
        {5, 12, 1},
        {1, 1, 0},
        {1, 9, 0},
        {3, std::numeric_limits<std::int32_t>::min(), 0},
        {3, std::numeric_limits<std::int32_t>::max(), 0},  // 2147483646 mod 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.templates));
        LevelGenerator generator;
        AddLevels(generator, c.templates);
        EXPECT_EQ(generator.GetLevelFab(c.level).Path(), generator.levels[c.index].Path());
    }
}

TEST(LevelGenerator, AnEmptyListHasNoLevelToGive) {
    LevelGenerator generator;
    // The message quotes this name, so the comparison below depends on it.
    generator.SetName("Levels");
    try {
        generator.GetLevelFab(1);
        FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(),
                     "LevelGenerator 'Levels': levels is empty; it needs at least one level template");
    }
}
