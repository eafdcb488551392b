#include "App/Story.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Dice.h"
#include "Scripts/Events/DiceCharged.h"
#include "Scripts/Events/DiceUsed.h"
#include "Scripts/Events/Enemy01RemoveGun.h"
#include "Scripts/Events/Enemy01ShowOutline.h"
#include "Scripts/Events/TimelineShowDice.h"
#include "Scripts/Events/TimelineWaitForLoot.h"
#include "Scripts/Events/TimelineWaitForTap.h"
#include "Scripts/LevelMode.h"
#include "Scripts/SaveGameManager.h"
#include "Scripts/ZandorLayer.h"
#include "Support/AllocationCounter.h"
#include "Tests/Play/PlayFixture.h"
#include "Velnor/Base/CentralBus.h"

using Velnor::Base::CentralBus;
namespace Events = Velnor::Events;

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

// Once its ring of lines is full, a story told in steady play writes over kept storage: no line it tells
// for what the bus raises allocates, the long ones included.
TEST(Story, TellsWhatTheBusRaisesWithoutAllocating) {
    Velnor::Zandor::RegisterLayer();
    Engine::Runtime runtime;
    Engine::SceneObject& knife = runtime.CreateObject("KnifeDice");
    const Engine::Ref<Velnor::Zandor::Dice> die = &knife.AddComponent<Velnor::Zandor::Dice>();
    Story story(nullptr);
    struct Case {
        std::function<void()> raise;
        std::string told;
    };
    const std::vector<Case> cases = {
        {[] { CentralBus::Raise(Events::TimelineShowDice{}); }, "the dice come up"},
        {[] { CentralBus::Raise(Events::TimelineWaitForTap{}); }, "tap to go on"},
        {[] { CentralBus::Raise(Events::TimelineWaitForLoot(1)); }, "loot crate 2 lights up: tap to open it"},
        {[&] { CentralBus::Raise(Events::DiceCharged(die)); }, "charged the knife die"},
        {[] { CentralBus::Raise(Events::DiceUsed{}); }, "used the knife die"},
        {[] { CentralBus::Raise(Events::Enemy01ShowOutline{}); }, "the enemy is marked as your target"},
        {[] { CentralBus::Raise(Events::Enemy01RemoveGun{}); }, "the enemy drops its gun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        c.raise();
        EXPECT_EQ(story.LastLine(), c.told);
    }
    const Testing::AllocationCounter counter;
    for (std::size_t round = 0; round < Story::KeptLines; ++round) {
        for (const Case& c : cases)
            c.raise();
    }
    EXPECT_EQ(counter.Count(), 0u);
}

// Each printed line starts with the game time as "[%7.2f] ", rounded as printf rounds it, halves and wide
// times included.
TEST(Story, PrintsEachLineAfterItsGameTimeAsPrintfWould) {
    Velnor::Zandor::RegisterLayer();
    Engine::Runtime runtime;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    std::string expected;
    {
        Story story(out);
        for (const float frame : {0.0f, 0.005f, 0.12f, 0.875f, 0.0049f, 9.5f, 123.4567f, 9000.0f}) {
            runtime.Tick(frame);
            story.Tell("a line");
            char line[64];
            std::snprintf(line, sizeof line, "[%7.2f] a line\n", runtime.GameTime());
            expected += line;
        }
    }
    std::fflush(out);
    std::rewind(out);
    std::string printed(expected.size() + 16, '\0');
    printed.resize(std::fread(printed.data(), 1, printed.size(), out));
    std::fclose(out);
    EXPECT_EQ(printed, expected);
}

namespace {

class StoryPlay : public Testing::PlayTest {};

}  // namespace

// The story sizes what it keeps of a level by the largest level the game builds: looking at a level with
// more enemies than any before asks the heap for no list.
TEST_F(StoryPlay, LookingAtALevelWithMoreEnemiesAllocatesNothing) {
    Start(false);
    ASSERT_TRUE(PlayUntilTold("menu: tap to play level 1"));
    SaveGameManager::Instance()->saveData.level = 6;
    Engine::FindFirst<LevelMode>()->OnReset();
    const Testing::AllocationCounter counter;
    session->Told().Observe();
    EXPECT_EQ(counter.Count(), 0u);
    const std::vector<std::string> lines = session->Told().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "level 6 started"), lines.end());
}
