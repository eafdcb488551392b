/*
 * Checks that DebugDraw hands lines back in drawing order with their settings, drops them as
 * Runtime ticks move game time on, and keeps nothing drawn without a Runtime. Line takes no
 * runtime argument, so one has to be alive when it is called for the line to be recorded.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Debug/DebugDraw.h"

using Engine::DebugDraw;
using Engine::Runtime;

TEST(DebugDraw, LinesAreRecordedInOrderWithEverythingTheyWereDrawnWith) {
    Runtime runtime;
    DebugDraw::Line({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1}, 0.5f, false);
    DebugDraw::Line({0, 1, 0}, {0, 2, 0});
    const auto lines = DebugDraw::Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, glm::vec3(0, 0, 0));
    EXPECT_EQ(lines[0].to, glm::vec3(1, 0, 0));
    EXPECT_EQ(lines[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(lines[0].duration, 0.5f);
    EXPECT_FALSE(lines[0].depthTest);
    EXPECT_EQ(lines[1].color, glm::vec4(1, 1, 1, 1));  // defaults: white, one frame, depth tested
    EXPECT_EQ(lines[1].duration, 0.0f);
    EXPECT_TRUE(lines[1].depthTest);
}

TEST(DebugDraw, LinesLastForTheirDurationOfGameTime) {
    Runtime runtime;
    runtime.Tick(0.1f);
    DebugDraw::Line({0, 0, 0}, {1, 0, 0}, glm::vec4(1), 0.0f);
    // Drawn at 0.1 s with 0.25 s to last, this line ends at 0.35 s: still listed at 0.2 and 0.3,
    // gone at 0.4.
    DebugDraw::Line({0, 0, 0}, {2, 0, 0}, glm::vec4(1), 0.25f);
    EXPECT_EQ(DebugDraw::Lines().size(), 2u);
    runtime.Tick(0.1f);
    ASSERT_EQ(DebugDraw::Lines().size(), 1u);  // a zero duration lasts until game time moves on
    EXPECT_EQ(DebugDraw::Lines()[0].to.x, 2.0f);
    runtime.Tick(0.1f);
    EXPECT_EQ(DebugDraw::Lines().size(), 1u);
    runtime.Tick(0.1f);
    EXPECT_TRUE(DebugDraw::Lines().empty());

    DebugDraw::Line({0, 0, 0}, {1, 0, 0});
    DebugDraw::Clear();
    EXPECT_TRUE(DebugDraw::Lines().empty());
}

TEST(DebugDraw, WithoutARuntimeDrawingDoesNothing) {
    DebugDraw::Line({0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(DebugDraw::Lines().empty());
    // A runtime made afterwards starts empty and does not pick up the earlier line.
    Runtime runtime;
    EXPECT_TRUE(DebugDraw::Lines().empty());
}
