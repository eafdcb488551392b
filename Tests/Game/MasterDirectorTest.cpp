/*
 * Checks MasterDirector, which plays a list of timelines one after the other and holds the current
 * one by setting its speed to 0. MakeDirector builds a level with its timelines, loot counter and
 * director, and DirectorParts keeps pointers to them for the checks. Most tests call the
 * director's entry points directly, while one lets timeline markers call them. What comes out is
 * read from the active flags of the timeline objects, the player speeds, the waiting flags, the
 * counter's recorded writes and the events on the CentralBus.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Animation/Timeline.h"
#include "Engine/Animation/TimelinePlayer.h"
#include "Engine/Animation/TimelineTrack.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Log.h"
#include "Game/Ui/ShippedUiFixture.h"
#include "GameFixture.h"
#include "Scripts/Events/Enemy01ShowOutline.h"
#include "Scripts/Events/TimelineShowDice.h"
#include "Scripts/Events/TimelineWaitForLoot.h"
#include "Scripts/Events/TimelineWaitForTap.h"
#include "Scripts/MasterDirector.h"
#include "Scripts/Target.h"
#include "Scripts/Ui/GameOverPanel.h"
#include "Velnor/Base/CentralBus.h"
#include "Velnor/Base/Values/IntValue.h"

using Velnor::Base::CentralBus;
using Velnor::Base::Values::IntValue;
using Velnor::Zandor::MasterDirector;
namespace Events = Velnor::Events;

namespace {

// The director's timelines (each a 10-second timeline on its own object) and its loot counter, with the
// director built by MakeDirector.
struct DirectorParts {
    std::vector<Engine::TimelinePlayer*> players;
    IntValue* lootCounter = nullptr;
    MasterDirector* director = nullptr;
    // The values the counter's listener received, in order, so a test can tell one write from
    // several that end on the same value.
    std::vector<std::int32_t> counterWrites;

    // The listener captures this, so the parts must stay at one address while the counter can
    // still be written. That is why MakeDirector fills a struct owned by the caller instead of
    // returning one.
    void RecordCounter(IntValue& counter) {
        lootCounter = &counter;
        counter.AddListener([this](std::int32_t value) { counterWrites.push_back(value); });
    }
    // Reads each object's own flag, in timeline order, so the result does not depend on whether
    // the level above is active.
    std::vector<bool> Active() const {
        std::vector<bool> active;
        for (const Engine::TimelinePlayer* player : players)
            active.push_back(player->sceneObject().ActiveSelf());
        return active;
    }
};

// Builds `count` timelines and the director that plays them; the first timeline gets the markers, which
// call this director.
void MakeDirector(Engine::Runtime& runtime, DirectorParts& parts, int count,
                  Velnor::Zandor::DiceArea* diceArea, std::vector<Engine::TimelineMarker> markers = {}) {
    // The level stays inactive until the director's fields are filled in, because the director
    // starts its first timeline and resets the counter on creation and needs them by then.
    Engine::SceneObject& level = runtime.CreateObject("Level", nullptr, false);
    for (int i = 0; i < count; ++i) {
        auto& timeline = runtime.CreateAsset<Engine::Timeline>("Timeline" + std::to_string(i));
        timeline.SetDuration(10.0f);
        // The markers are moved into the track, which is fine inside the loop because the index
        // test lets this happen for the first timeline alone.
        if (i == 0 && !markers.empty()) {
            timeline.AddTrack(Engine::TimelineTrack::MarkerTrack(
                "Director", Engine::TypeRegistry::Of<MasterDirector>(), std::move(markers)));
        }
        Engine::SceneObject& object =
            runtime.CreateObject("Timeline" + std::to_string(i), &level.transform());
        auto& player = object.AddComponent<Engine::TimelinePlayer>();
        player.SetTimelineAsset(timeline);
        // The track finds its receiver by the name "Director", so the player must bind that name
        // to the level object, which carries the director. Timelines without tracks have nothing
        // to bind.
        if (!timeline.Tracks().empty())
            player.Bind("Director", level);
        parts.players.push_back(&player);
    }
    auto& counter = runtime.CreateAsset<IntValue>("LootCounter");
    // Starts at 5, a value the director never writes here, so a later -1 proves that the director
    // reset it. It is set silently and before the listener is added, which keeps the 5 out of
    // counterWrites.
    counter.SetSilently(5);
    parts.RecordCounter(counter);
    auto& director = level.AddComponent<MasterDirector>();
    director.diceArea = diceArea;
    for (Engine::TimelinePlayer* player : parts.players)
        director.timelines.emplace_back(player);
    director.lootCounter = counter;
    parts.director = &director;
    level.SetActive(true);
}

class MasterDirectorTest : public Testing::GameTest {
protected:
    // The dice area must exist first because the director is handed a pointer to it. The one frame
    // run here completes the director's start, so each test begins with timeline 0 playing.
    MasterDirectorTest() : area(MakeDiceArea()) {
        MakeDirector(runtime, parts, 4, area.area);
        Run(1);
    }

    MasterDirector& Director() { return *parts.director; }
    float Speed(int index) { return parts.players[static_cast<std::size_t>(index)]->Speed(); }

    Area area;
    DirectorParts parts;
};

}  // namespace

TEST_F(MasterDirectorTest, OnCreationTheFirstTimelinePlaysAloneAndTheLootCounterReadsMinusOne) {
    EXPECT_EQ(parts.Active(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(parts.players[0]->IsPlaying());
    EXPECT_EQ(parts.lootCounter->Value(), -1);
    EXPECT_EQ(parts.counterWrites, std::vector<std::int32_t>{-1}) << "written through the setter";
    EXPECT_FALSE(Director().IsPaused());
    EXPECT_FALSE(Director().WaitingForTap());
    EXPECT_FALSE(Director().WaitingForLoot());
}

TEST_F(MasterDirectorTest, ShowDiceHoldsTheTimelineOnlyWhenTheDiceAreAlreadyShown) {
    int& shown = Count<Events::TimelineShowDice>();
    // The event is raised on both calls; what differs is whether the dice were up before the call.
    // They are down here, so the timeline plays on, and the second call finds them up and holds
    // it.
    Director()._ShowDice();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(area.area->IsActive()) << "handling the event brings the dice on screen";
    EXPECT_FALSE(Director().IsPaused());
    EXPECT_EQ(Speed(0), 1.0f);

    Director()._ShowDice();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(Director().IsPaused());
    EXPECT_EQ(Speed(0), 0.0f);
    EXPECT_FALSE(Director().WaitingForTap());
    EXPECT_FALSE(Director().WaitingForLoot());
}

TEST_F(MasterDirectorTest, ContinueAfterDiceStartsTheNextTimelineWhilePlayingAndResumesWhileHeld) {
    // Nothing is held yet, so this moves from timeline 0 to timeline 1. The same call further
    // down, made while held, just sets the speed back to 1 and keeps the index.
    Director().ContinueAfterDice();
    EXPECT_EQ(parts.Active(), (std::vector<bool>{false, true, false, false}));
    Run(10);
    // Read before the hold with no frame in between, so the time after ten held frames can be
    // compared for exact equality.
    const float heldAt = parts.players[1]->Time();

    // Called twice on purpose: the first call brings the dice up, and the second finds them up and
    // holds the timeline.
    Director()._ShowDice();
    Director()._ShowDice();
    ASSERT_TRUE(Director().IsPaused());
    Run(10);
    EXPECT_EQ(parts.players[1]->Time(), heldAt) << "speed 0 holds the timeline";

    Director().ContinueAfterDice();
    EXPECT_EQ(parts.Active(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(Speed(1), 1.0f);
    EXPECT_FALSE(Director().IsPaused());
    Run(1);
    EXPECT_GT(parts.players[1]->Time(), heldAt) << "resumed where it stopped";

    Director().ContinueAfterDice();
    EXPECT_EQ(parts.Active(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Director().TimelineIndex(), 2);
}

TEST_F(MasterDirectorTest, ContinuingPastTheLastTimelineLeavesEveryTimelineInactive) {
    // Four steps from index 0 lead past timeline 3, the last one, and must not wrap around to the
    // first.
    for (int i = 0; i < 4; ++i)
        Director().ContinueAfterDice();
    EXPECT_EQ(parts.Active(), (std::vector<bool>{false, false, false, false}));
    Director().SetPause(true);
    Director().SetPause(false);
    EXPECT_EQ(parts.Active(), (std::vector<bool>{false, false, false, false}))
        << "with no timeline in play there is nothing to hold";
    EXPECT_FALSE(Director().IsPaused());
}

TEST_F(MasterDirectorTest, EachLootPointGetsTheNextNumberAndHoldsTheTimeline) {
    std::vector<std::int32_t> raised;
    CentralBus::Subscribe<Events::TimelineWaitForLoot>(
        [&](Events::TimelineWaitForLoot& e) { raised.push_back(e.lootIndex); }, 0);
    for (int point = 0; point < 3; ++point) {
        SCOPED_TRACE(point);
        Director()._WaitForLoot();
        EXPECT_TRUE(Director().WaitingForLoot());
        EXPECT_TRUE(Director().IsPaused());
        EXPECT_EQ(Speed(0), 0.0f);
        // Releases the hold between points, so each round shows that its own call paused the
        // timeline.
        Director().SetPause(false);
    }
    EXPECT_EQ(raised, (std::vector<std::int32_t>{0, 1, 2}));
    // The counter goes from -1 to 0 at the first loot point, so its value always matches the index
    // the event carried.
    EXPECT_EQ(parts.counterWrites, (std::vector<std::int32_t>{-1, 0, 1, 2}));
}

TEST_F(MasterDirectorTest, PausingKeepsTheWaitingFlagsAndResumingClearsBoth) {
    int& taps = Count<Events::TimelineWaitForTap>();
    Director()._WaitForTap();
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(Director().WaitingForTap());
    EXPECT_TRUE(Director().IsPaused());
    EXPECT_EQ(Speed(0), 0.0f);
    // Sets the second flag while the first is still up, so that the pause and the resume below
    // each act on both.
    Director()._WaitForLoot();
    Director().SetPause(true);
    EXPECT_TRUE(Director().WaitingForTap());
    EXPECT_TRUE(Director().WaitingForLoot());

    Director().SetPause(false);
    EXPECT_FALSE(Director().WaitingForTap());
    EXPECT_FALSE(Director().WaitingForLoot());
    EXPECT_FALSE(Director().IsPaused());
    EXPECT_EQ(Speed(0), 1.0f);
}

TEST_F(MasterDirectorTest, ShowEnemyOutlineRaisesItsEventAndTheTimelinePlaysOn) {
    int& outlines = Count<Events::Enemy01ShowOutline>();
    Director()._ShowEnemy01Outline();
    EXPECT_EQ(outlines, 1);
    EXPECT_FALSE(Director().IsPaused());
    EXPECT_EQ(Speed(0), 1.0f);
}

TEST_F(MasterDirectorTest, MarkersInTheTimelineCallTheEntryPoints) {
    // The counter's listener points into this local, so it is filled in place and not moved
    // afterwards.
    DirectorParts marked;
    // A second level: the fixture's director is left alone on its own timelines.
    MakeDirector(runtime, marked, 2, area.area,
                 {{0.5f, "_ShowEnemy01Outline", {}}, {0.5f, "_WaitForTap", {}}, {1.0f, "_WaitForLoot", {}}});
    // Two markers share the time 0.5: the outline one fires, and the tap one then holds the
    // timeline, so the marker at 1.0 has to wait for the release below.
    int& outlines = Count<Events::Enemy01ShowOutline>();
    Engine::Log::Capture log;
    Run(60);
    EXPECT_EQ(outlines, 1);
    EXPECT_TRUE(marked.director->WaitingForTap());
    EXPECT_NEAR(marked.players[0]->Time(), 0.5f, 1e-4f) << "held at the marker's own time";

    marked.director->SetPause(false);
    Run(60);
    EXPECT_TRUE(marked.director->WaitingForLoot());
    EXPECT_EQ(marked.lootCounter->Value(), 0);

    marked.director->SetPause(false);
    // The release above has to come first: on a held director ContinueAfterDice would resume
    // timeline 0 instead of starting timeline 1.
    marked.director->ContinueAfterDice();
    EXPECT_EQ(marked.Active(), (std::vector<bool>{false, true}));
    Run(1);
    EXPECT_LT(marked.players[1]->Time(), 0.1f) << "the next timeline starts from its beginning";
    // An empty log also shows that the marker names were resolved to methods without a complaint.
    EXPECT_TRUE(log.Entries().empty());
}

class MasterDirectorGameOverTest : public Testing::ShippedUiTest {};

TEST_F(MasterDirectorGameOverTest, GameOverShowsTheGameOverPanelAndTheTimelinePlaysOn) {
    DirectorParts parts;
    // One timeline and no dice area are enough, since the game-over path asks for neither dice nor
    // a next timeline.
    MakeDirector(runtime, parts, 1, nullptr);
    Run(1);
    parts.director->_GameOver();
    Engine::Ref<Velnor::Zandor::Ui::GameOverPanel> panel;
    ASSERT_TRUE(manager->TryGetCurrentPanel(panel));
    EXPECT_TRUE(panel->sceneObject().ActiveSelf());
    EXPECT_FALSE(parts.director->IsPaused());
    EXPECT_EQ(parts.players[0]->Speed(), 1.0f);
}

TEST_F(MasterDirectorTest, ADieUseLightsTheTargetsThenLetsTheLevelGoOn) {
    Engine::SceneObject& barrel = runtime.CreateObject("Barrel");
    const Velnor::Zandor::Target& target = barrel.AddComponent<Velnor::Zandor::Target>();
    Velnor::Zandor::Dice& knife = *area.knife;

    Director()._ShowDice();
    ASSERT_TRUE(area.area->IsActive());
    // The first tap rolls the die and the second charges it; the charge is what lights the
    // targets.
    Tap(knife);
    Tap(knife);
    EXPECT_TRUE(target.TargetOutline()->Enabled());
    ASSERT_TRUE(area.area->HasChargedDice());

    // The die is used up first, which puts the outlines out. The timeline was never held, because
    // the dice were down when they were asked for, so continuing moves on to timeline 1.
    area.area->UseChargedDice();
    Director().ContinueAfterDice();
    EXPECT_FALSE(target.TargetOutline()->Enabled());
    EXPECT_EQ(knife.CurrentState(), Velnor::Zandor::Dice::State::Used);
    EXPECT_EQ(parts.Active(), (std::vector<bool>{false, true, false, false}));
}
