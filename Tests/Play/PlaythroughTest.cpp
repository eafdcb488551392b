/*
 * Plays whole levels inside the test process, by the bot or by scripted taps, and checks them from
 * four sides: the events on the bus, the story lines, the state of the game's objects and the save
 * file. A test starts a session, advances it to a line or an outcome and then inspects it. The
 * save folder outlives a session within one test, so a second start sees what an earlier session
 * wrote when it quit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Ui/CanvasRegistry.h"
#include "Scripts/Events/DiceCharged.h"
#include "Scripts/Events/DiceUsed.h"
#include "Scripts/Events/Enemy01RemoveGun.h"
#include "Scripts/Events/Enemy01ShowOutline.h"
#include "Scripts/Events/TimelineShowDice.h"
#include "Scripts/Events/TimelineWaitForLoot.h"
#include "Scripts/Events/TimelineWaitForTap.h"
#include "Scripts/SaveGameManager.h"
#include "Scripts/Ui/GameDonePanel.h"
#include "Scripts/Ui/LootOverlay.h"
#include "Support/ToldInOrder.h"
#include "Tests/Play/PlayFixture.h"
#include "Velnor/Base/CentralBus.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace {

using Testing::ExpectToldInOrder;
using Velnor::Base::CentralBus;
using Velnor::Base::Ui::UiManager;
using Velnor::Zandor::Dice;
namespace Events = Velnor::Events;

// The game's events in the order raised; a call for the dice repeated to hold the timeline counts once.
struct EventLog {
    std::vector<std::string> names;

    // While the timeline waits it can raise TimelineShowDice many times over; three in a row are
    // logged as one, but a new one after DiceUsed is logged again. Other events are kept even when
    // repeated.
    void Add(const std::string& name) {
        if (name != "TimelineShowDice" || names.empty() || names.back() != name)
            names.push_back(name);
    }

    // After the session's Runtime exists: the bus lives as long as the Runtime.
    void Listen() {
        // The handlers hold a pointer to this log, so it must stay alive and in its place while
        // the game raises events.
        CentralBus::Subscribe<Events::Enemy01ShowOutline>([this](auto&) { Add("Enemy01ShowOutline"); }, 0);
        CentralBus::Subscribe<Events::TimelineShowDice>([this](auto&) { Add("TimelineShowDice"); }, 0);
        CentralBus::Subscribe<Events::DiceCharged>([this](auto&) { Add("DiceCharged"); }, 0);
        CentralBus::Subscribe<Events::DiceUsed>([this](auto&) { Add("DiceUsed"); }, 0);
        // The loot index goes into the name, so the log shows which crate was waited for: index 0
        // is the one the story calls crate 1.
        CentralBus::Subscribe<Events::TimelineWaitForLoot>(
            [this](Events::TimelineWaitForLoot& e) {
                Add("TimelineWaitForLoot " + std::to_string(e.lootIndex));
            },
            0);
        CentralBus::Subscribe<Events::TimelineWaitForTap>([this](auto&) { Add("TimelineWaitForTap"); }, 0);
        CentralBus::Subscribe<Events::Enemy01RemoveGun>([this](auto&) { Add("Enemy01RemoveGun"); }, 0);
    }
};

nlohmann::json ReadSave(const std::filesystem::path& dir) {
    std::ifstream file(dir / "savegame.json");
    // With exceptions off, a missing or broken file gives a discarded value instead of a throw,
    // which lets a test assert that no save exists yet.
    return nlohmann::json::parse(file, nullptr, false);
}

// A corner of the screen where no button and no die lies.
constexpr glm::vec2 kEmptySpot{10.0f, 10.0f};

class Playthrough : public Testing::PlayTest {
protected:
    // Taps once where the bot would not, with the bot held back, and plays a few frames.
    void TapAside() {
        // The bot stays paused when this returns; a test that wants it to play on must resume it.
        session->Bot()->SetPaused(true);
        Engine::Canvas* owner = nullptr;
        // Makes sure the tap cannot press a button by accident. A failure here leaves this helper
        // but not the calling test, which runs on with its own checks.
        ASSERT_EQ(Engine::Runtime::Current().Service<Engine::CanvasRegistry>().ButtonAt(kEmptySpot, owner),
                  nullptr);
        Engine::Input::AddSource(finger);
        finger.Tap(Engine::Runtime::Current().FrameCount() + 1, kEmptySpot);
        for (int frame = 0; frame < 30; ++frame)
            session->Advance();
    }

    Engine::ScriptedInput finger;
};

TEST_F(Playthrough, BotPlaysLevelOneToItsEndThroughTheScreen) {
    EventLog events;
    Start();
    events.Listen();
    ASSERT_EQ(PlayOut(), GameSession::Outcome::Done) << LastLine();

    // Compared as a whole, so an extra or missing event fails too, unlike the story check below,
    // which names selected lines.
    EXPECT_EQ(events.names,
              (std::vector<std::string>{"Enemy01ShowOutline", "TimelineShowDice", "DiceCharged", "DiceUsed",
                                        "TimelineWaitForLoot 0", "TimelineWaitForTap", "Enemy01RemoveGun",
                                        "TimelineShowDice", "DiceCharged", "DiceUsed"}));
    ExpectToldInOrder(session->Told().Lines(),
                      {"loading screen shown", "game loaded", "level 1 started", "menu: tap to play level 1",
                       "playing level 1", "the enemy is marked as your target", "the dice come up",
                       "rolled the knife die: 3 (it ", "charged the knife die", "used the knife die",
                       "loot crate 1 lights up", "loot! claim it", "you won the pistol die", "loot claimed",
                       "the dice come up", "rolled the pistol die: ", "charged the pistol die",
                       "used the pistol die", "level 1 done: +10 coins, 10 in all"});

    EXPECT_TRUE(UiManager::Instance()->GetCurrentPanelAs<Velnor::Zandor::Ui::GameDonePanel>());
    EXPECT_FALSE(UiManager::Instance()->IsOverlayActive<Velnor::Zandor::Ui::LootOverlay>());
    Velnor::Zandor::DiceArea* area = CurrentDiceArea();
    ASSERT_NE(area, nullptr);
    // The knife die was readied again for its second use when the pistol die came.
    EXPECT_EQ(area->knifeDice->CurrentState(), Dice::State::Ready);
    // One use although the die is ready again: readying it does not count, using it does.
    EXPECT_EQ(area->KnifeUses(), 1);
    EXPECT_EQ(area->pistolDice->CurrentState(), Dice::State::Used);
    EXPECT_FALSE(area->rifleDice->sceneObject().ActiveSelf());
    EXPECT_EQ(CurrentLevel()->lootCounter->Value(), 0);
    EXPECT_EQ(SaveGameManager::Instance()->Level(), 2);

    // Nothing is on disk until the game quits.
    EXPECT_TRUE(ReadSave(saveDir).is_discarded());
    session->Quit();
    const nlohmann::json saved = ReadSave(saveDir);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["SaveData100"]["level"], 2);
    EXPECT_EQ(saved["Coins"], 10);
    EXPECT_EQ(LastLine(), "progress saved: level 2, 10 coins");

    // A second session in the same folder can know level 2 and the 10 coins only from the file
    // just written.
    Start(false);
    ASSERT_TRUE(PlayPastTheMenu());
    ExpectToldInOrder(session->Told().Lines(),
                      {"game loaded", "level 2 started", "menu: tap to play level 2", "playing level 2"});
    EXPECT_EQ(SaveGameManager::Instance()->Level(), 2);
    EXPECT_EQ(SaveGameManager::Instance()->Coins(), 10);
}

// Takes `first` by value, so appending leaves the caller's list alone; openingEvents and
// openingTold are reused for both levels.
std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// Levels 2 and 3 from a save that starts there, played by the bot through the screen like level 1: their
// timelines call for the dice, loot and taps in the order the content sets. Both open alike: a die, the
// first loot (the pistol die), a die, the second loot (the rifle die).
TEST_F(Playthrough, BotPlaysLevelsTwoAndThreeToTheirEnds) {
    struct Case {
        int level;
        std::vector<std::string> events;  // after the opening
        std::vector<std::string> told;    // after the opening
    };
    const std::vector<std::string> openingEvents = {
        "Enemy01ShowOutline", "TimelineShowDice", "DiceCharged", "DiceUsed", "TimelineWaitForLoot 0",
        "Enemy01RemoveGun",   "TimelineShowDice", "DiceCharged", "DiceUsed", "TimelineWaitForLoot 1"};
    const std::vector<std::string> openingTold = {"the enemy is marked as your target",
                                                  "the dice come up",
                                                  "rolled the knife die: 3 (it ",
                                                  "charged the knife die",
                                                  "used the knife die",
                                                  "loot crate 1 lights up",
                                                  "the enemy drops its gun",
                                                  "loot! claim it",
                                                  "you won the pistol die",
                                                  "loot claimed",
                                                  "the dice come up",
                                                  "rolled the pistol die: 3 (it ",
                                                  "charged the pistol die",
                                                  "used the pistol die",
                                                  "loot crate 2 lights up",
                                                  "loot! claim it",
                                                  "you won the rifle die",
                                                  "loot claimed"};
    // A die comes showing 3; each time it is readied again a quarter turn shows another face: 5, then 4.
    const auto pistolUsed = [](const std::string& face) {
        // The text stops at "(it " because what follows is not checked; pistolUsed("5") expects
        // "rolled the pistol die: 5 (it ".
        return std::vector<std::string>{"the dice come up", "rolled the pistol die: " + face + " (it ",
                                        "charged the pistol die", "used the pistol die"};
    };
    // Coins start at 0 in both cases because the save written below holds only a level, so level 3
    // ends with 25 in all, not 15 + 25 = 40.
    const std::vector<Case> cases = {
        {2,
         {"TimelineWaitForTap", "TimelineShowDice", "DiceCharged", "DiceUsed"},
         Joined(Joined({"tap to go on"}, pistolUsed("5")),
                {"level 2 done: +15 coins, 15 in all", "progress saved: level 3, 15 coins"})},
        {3,
         {"TimelineShowDice", "DiceCharged", "DiceUsed", "TimelineWaitForLoot 2", "TimelineShowDice",
          "DiceCharged", "DiceUsed"},
         Joined(Joined(Joined(pistolUsed("5"), {"loot crate 3 lights up", "loot! claim it", "loot claimed"}),
                       pistolUsed("4")),
                {"level 3 done: +25 coins, 25 in all", "progress saved: level 4, 25 coins"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Written before Start so that the game loads it; in the second case it replaces the save
        // the first one left on Quit.
        std::ofstream(saveDir / "savegame.json") << nlohmann::json{{"SaveData100", {{"level", c.level}}}};
        EventLog events;
        Start();
        events.Listen();
        ASSERT_EQ(PlayOut(), GameSession::Outcome::Done) << LastLine();
        // Quit comes before the comparisons because it is what tells the "progress saved" line
        // that the lists end with.
        session->Quit();

        EXPECT_EQ(events.names, Joined(openingEvents, c.events));
        ExpectToldInOrder(
            session->Told().Lines(),
            Joined(Joined({"level " + std::to_string(c.level) + " started"}, openingTold), c.told));
    }
}

TEST_F(Playthrough, ThreeLevelsInARow) {
    // Asks for three levels in one session, where the other tests stop after one; the save then
    // points at level 4, the one after the last played.
    Start(true, 3);
    ASSERT_EQ(PlayOut(), GameSession::Outcome::Done) << LastLine();
    EXPECT_EQ(session->Told().LevelsDone(), 3);
    session->Quit();
    ExpectToldInOrder(
        session->Told().Lines(),
        {"level 1 started", "level 1 done", "level 2 started", "you won the rifle die", "level 2 done",
         "level 3 started", "loot crate 3 lights up", "level 3 done", "progress saved: level 4"});
}

TEST_F(Playthrough, SameSeedPlaysTheSameRun) {
    Start();
    ASSERT_EQ(PlayOut(), GameSession::Outcome::Done);
    // Copied, because the next Start destroys the session that owns the lines.
    const std::vector<std::string> first = session->Told().Lines();
    const double firstEnd = session->Runtime().GameTime();
    // The first run did not quit, so it wrote no save and this one also begins at level 1, with
    // the same seed of 7.
    Start();
    ASSERT_EQ(PlayOut(), GameSession::Outcome::Done);
    EXPECT_EQ(session->Told().Lines(), first);
    // Compared exactly: one frame of another length would be enough to shift the sum.
    EXPECT_EQ(session->Runtime().GameTime(), firstEnd);
}

TEST_F(Playthrough, TapDuringTheLootSequenceDoesNothing) {
    Start();
    ASSERT_TRUE(PlayUntilTold("loot! claim it"));
    // Counts the lines told so far, so a reaction to the tap would show up as a higher number,
    // whatever it said.
    const std::uint64_t told = session->Told().LinesTold();
    TapAside();

    EXPECT_EQ(session->Told().LinesTold(), told) << LastLine();
    EXPECT_TRUE(UiManager::Instance()->IsOverlayActive<Velnor::Zandor::Ui::LootOverlay>());
    EXPECT_TRUE(CurrentLevel()->IsLooting());
    // The pistol die turns active later in the sequence, so its being inactive still shows that
    // the tap skipped nothing.
    EXPECT_FALSE(CurrentDiceArea()->pistolDice->sceneObject().ActiveSelf());

    session->Bot()->SetPaused(false);
    ASSERT_TRUE(PlayUntilTold("loot claimed"));
}

TEST_F(Playthrough, TapAnywhereUsesTheChargedDie) {
    Start();
    // PlayUntilTold returns on the frame that tells the line, before the bot gets another frame to
    // tap, so the die is still charged.
    ASSERT_TRUE(PlayUntilTold("charged the knife die"));
    EXPECT_EQ(CurrentDiceArea()->knifeDice->CurrentState(), Dice::State::Charged);
    // With the bot held back, this tap on an empty corner is what uses the die.
    TapAside();

    ExpectToldInOrder(session->Told().Lines(), {"charged the knife die", "used the knife die"});
    EXPECT_EQ(CurrentDiceArea()->knifeDice->CurrentState(), Dice::State::Used);
    EXPECT_EQ(CurrentDiceArea()->KnifeUses(), 1);
}

TEST_F(Playthrough, DamagedSaveIsKeptAsideAndTheGameStillStarts) {
    std::filesystem::create_directories(saveDir);
    // JSON cut off in the middle of a value, as a half-written file would be.
    std::ofstream(saveDir / "savegame.json") << "{\"SaveData100\": {\"level\": ";
    // Has to exist before Start so that it catches the errors logged while loading.
    Engine::Log::Capture log;
    Start(false);
    ASSERT_TRUE(PlayPastTheMenu());

    ExpectToldInOrder(session->Told().Lines(), {"level 1 started"});
    bool reported = false;
    for (const std::string& error : log.Errors())
        reported = reported || error.find("is damaged") != std::string::npos;
    EXPECT_TRUE(reported);
    int keptAside = 0;
    // The folder may hold other files; a name that begins with the prefix adds 1 to the count,
    // another adds 0.
    for (const auto& entry : std::filesystem::directory_iterator(saveDir))
        keptAside += entry.path().filename().string().rfind("savegame.json.damaged-", 0) == 0;
    EXPECT_EQ(keptAside, 1);
}

TEST_F(Playthrough, NoProgressForThirtySecondsStopsTheRun) {
    Start(false);
    ASSERT_TRUE(PlayPastTheMenu());
    // PlayOut gives up after 18000 frames and would then return Playing, so Stalled shows that the
    // session noticed by itself.
    EXPECT_EQ(PlayOut(), GameSession::Outcome::Stalled);
    EXPECT_NE(session->StallMessage().find("no progress for 30 s of game time"), std::string::npos)
        << session->StallMessage();
    // Without a tap the first call for the dice is as far as the level gets.
    EXPECT_EQ(LastLine(), "the dice come up");
}

}  // namespace
