/*
 * Checks how an item index is turned into a position in a stack of equal boxes. An index fills a
 * row along x, then further rows toward -z, then the next level up; the grid is centred on the
 * origin in x and z and rests on y = 0. The layout holds items per row in x, levels in y and rows
 * in z, and a layout that cannot be divided by is refused when a position is asked for.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include <glm/vec3.hpp>

#include "Velnor/Base/Math/StackCalc.h"

using Velnor::Base::Runtime::Math::StackCalc;

TEST(StackCalc, RowsAndColumnsFillTheLayoutWithAnOptionalHeight) {
    const StackCalc open(3, 2, {1, 0.5f, 2});
    // A height that is left out is stored as -1.
    EXPECT_EQ(open.layout, glm::ivec3(3, -1, 2));
    EXPECT_EQ(open.itemSize, glm::vec3(1, 0.5f, 2));
    EXPECT_EQ(StackCalc(3, 2, {1, 1, 1}, 4).layout, glm::ivec3(3, 4, 2));
    EXPECT_EQ(StackCalc(glm::ivec3(5, 6, 7), {1, 2, 3}).layout, glm::ivec3(5, 6, 7));
}

TEST(StackCalc, PositionsFillRowsThenRowsTowardMinusZThenLevels) {
    struct Case {
        std::int32_t index;
        glm::vec3 expected;
    };
    // Index 11 shows the steps: 11 mod 3 is column 2, so x = 1; 11 / 3 is 3 and 3 mod 2 is row 1,
    // so z = -1; 11 / 6 is level 1, so y = 1.5 * 0.5 = 0.75.
    const Case cases[] = {
        {0, {-1, 0.25f, 1}},  {1, {0, 0.25f, 1}},  {2, {1, 0.25f, 1}},  {3, {-1, 0.25f, -1}},
        {4, {0, 0.25f, -1}},  {5, {1, 0.25f, -1}}, {6, {-1, 0.75f, 1}}, {11, {1, 0.75f, -1}},
        {-1, {-2, 0.25f, 1}},  // truncating division: -1 / 3 is 0 and -1 mod 3 is -1
        {-4, {-2, 0.25f, 3}},  // -4 mod 3 is -1; -4 / 3 is -1 and -1 mod 2 is -1
    };
    // The second stack has a height of 1, yet indices 6 and 11 still get places on the level above
    // it.
    for (const StackCalc& stack : {StackCalc(3, 2, {1, 0.5f, 2}), StackCalc(3, 2, {1, 0.5f, 2}, 1)}) {
        SCOPED_TRACE(stack.layout.y);  // the stored height plays no part
        for (const Case& c : cases) {
            SCOPED_TRACE(c.index);
            EXPECT_EQ(stack.GetPosition(c.index), c.expected);
        }
    }
}

TEST(StackCalc, OneColumnAndOneRowSitsOnTheOrigin) {
    // Items are placed by their centres, so with a height of 3 the first is at 1.5 and the third
    // at 2.5 * 3 = 7.5.
    const StackCalc tower(1, 1, {2, 3, 4});
    EXPECT_EQ(tower.GetPosition(0), glm::vec3(0, 1.5f, 0));
    EXPECT_EQ(tower.GetPosition(2), glm::vec3(0, 7.5f, 0));
}

TEST(StackCalc, ALayoutWithoutItemsPerRowOrRowsIsRefused) {
    struct Case {
        const char* name;
        StackCalc stack;
    };
    // Building these stacks succeeds; the exception comes from GetPosition, which would otherwise
    // divide by zero or by a negative count.
    const Case cases[] = {
        {"default", StackCalc()},
        {"no items per row", StackCalc(glm::ivec3(0, 1, 3), {1, 1, 1})},
        {"no rows", StackCalc(3, 0, {1, 1, 1})},
        {"negative rows", StackCalc(3, -2, {1, 1, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.stack.GetPosition(0), std::invalid_argument);
    }
}

TEST(StackCalc, LevelsOfMoreThanTwoToTheThirtyOneItemsStillCount) {
    // 65536 × 65536 and 65536 × 65537 pass the 32-bit range; the level of every index below is 0.
    const StackCalc square(65536, 65536, {1, 1, 1});
    EXPECT_EQ(square.GetPosition(5), glm::vec3(5 - 32767.5f, 0.5f, 32767.5f));
    // 65536 * 65537 would wrap to 65536 and put index 70000 on level 1. Counted in full it is on
    // level 0, in row 1, column 4464.
    const StackCalc wide(65536, 65537, {1, 1, 1});
    EXPECT_EQ(wide.GetPosition(70000), glm::vec3(70000 - 65536 - 32767.5f, 0.5f, 32768.0f - 1.0f));
}
