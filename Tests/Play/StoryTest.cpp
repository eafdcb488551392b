#include "App/Story.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Runtime.h"
#include "Scripts/ZandorLayer.h"

// The story of a long session keeps only its last lines, so that it takes the same memory at any length,
// and still counts every line it told.
TEST(Story, KeepsItsLastLinesAndCountsThemAll) {
    Velnor::Zandor::RegisterLayer();
    Engine::Runtime runtime;
    Story story(nullptr);
    const std::size_t told = Story::KeptLines + 10;
    for (std::size_t line = 0; line < told; ++line)
        story.Tell("line " + std::to_string(line));

    EXPECT_EQ(story.LinesTold(), told);
    ASSERT_EQ(story.Lines().size(), Story::KeptLines);
    EXPECT_EQ(story.Lines().front(), "line 10");
    EXPECT_EQ(story.LastLine(), "line " + std::to_string(told - 1));
}
