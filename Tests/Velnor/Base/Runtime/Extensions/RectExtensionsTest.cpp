/*
 * Checks the rectangle helpers that limit a point to the edges, grow or shrink all sides, and move
 * a rectangle given as x, y, width and height.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "Engine/Core/Rect.h"
#include "Velnor/Base/Extensions/RectExtensions.h"

using Engine::Rect;
using Velnor::Base::Runtime::Extensions::RectExtensions;

TEST(RectExtensions, ClampLimitsEachAxisToTheEdges) {
    struct Case {
        Rect rect;
        glm::vec2 position;
        glm::vec2 expected;
    };
    // The rect {2, 3, 4, 1} spans x 2 to 6 and y 3 to 4, so {0, 9} becomes {2, 4}.
    const Case cases[] = {
        {{0, 0, 10, 5}, {12, -3}, {10, 0}},
        {{0, 0, 10, 5}, {-1, 6}, {0, 5}},
        {{0, 0, 10, 5}, {4, 2}, {4, 2}},
        {{0, 0, 10, 5}, {10, 0}, {10, 0}},
        {{2, 3, 4, 1}, {0, 9}, {2, 4}},
        // Negative size: below the lower end gives it, anything else the upper end.
        {{0, 0, -4, -4}, {5, -5}, {-4, 0}},
        {{0, 0, -4, -4}, {-2, 0}, {0, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position.x << ", " << c.position.y);
        EXPECT_EQ(RectExtensions::Clamp(c.rect, c.position), c.expected);
    }
}

TEST(RectExtensions, ExpandGrowsEverySide) {
    // An amount of 1 moves the corner by -1 and adds 2 to each size; -2 shrinks them to 10 - 4 = 6
    // and 5 - 4 = 1.
    EXPECT_EQ(RectExtensions::Expand({0, 0, 10, 5}, 1), (Rect{-1, -1, 12, 7}));
    EXPECT_EQ(RectExtensions::Expand({0, 0, 10, 5}, -2), (Rect{2, 2, 6, 1}));
}

TEST(RectExtensions, TranslateMovesAndKeepsTheSize) {
    EXPECT_EQ(RectExtensions::Translate({1, 2, 10, 5}, {3, -4}), (Rect{4, -2, 10, 5}));
}
