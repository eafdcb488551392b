/*
 * Fires coin bursts at a counter and follows its label frame by frame. A reward starts a counting
 * run, particle hits raise the number, and once no burst is left the label snaps to the promised
 * total and the run is done. The fixture's listeners count the starts and ends of runs, so the
 * tests can tell one continued run from two. The burst template passed to Load decides whether
 * coins arrive slowly, quickly, with a higher value or not at all. The last test checks the burst
 * component without a counter.
 */
#include "Scripts/Ui/CurrencyCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Content/Scenes.h"
#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Transform.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Ui/Label.h"
#include "Scripts/Ui/CurrencyExplosion.h"
#include "Tests/Game/Ui/CoinFixture.h"

using Velnor::Zandor::Ui::CurrencyCounter;
using Velnor::Zandor::Ui::CurrencyExplosion;

namespace {

// A counter 5 m above the origin on the coin counter's layer, with its label and box collider.
class CurrencyCounterTest : public Testing::CoinTest {
protected:
    // Takes a piece of JSON, not a bare path: either a path with its quotes or the word null. It
    // must come first in each test, because the counter and label pointers are null until then.
    void Load(const std::string& burstTemplate) {
        Write("scenes/Coins.scene.json", R"({"objects": [
            {"id": 1, "name": "Hud"},
            {"id": 2, "name": "Counter", "parent": {"ref": 1}, "layer": 30, "position": [0, 5, 0], "components": [
              {"id": 3, "type": "Engine::Label", "text": "0"},
              {"id": 4, "type": "Engine::BoxCollider", "size": [1, 1, 1]},
              {"type": "Velnor::Zandor::Ui::CurrencyCounter", "text": {"ref": 3}, "collider": {"ref": 4},
               "currencyExplosionFab": )" + burstTemplate +
                                             "}]}]}");
        Engine::Scenes::Load("Coins");
        counter = Engine::FindAll<CurrencyCounter>().at(0);
        label = counter->GetComponent<Engine::Label>();
        // The listeners are added after loading, so they count only what the test itself sets off.
        counter->OnCountStart().AddListener([this] { ++starts; });
        counter->OnCountDone().AddListener([this] { ++dones; });
    }

    int Shown() const { return std::stoi(std::string(label->Text())); }

    // The number shown after each frame, until counting is over (at most five seconds).
    std::vector<int> RunWhileCounting() {
        std::vector<int> shown;
        for (int frame = 0; frame < 300 && counter->IsCounting(); ++frame) {
            runtime.Tick(1.0f / 60.0f);
            shown.push_back(Shown());
        }
        return shown;
    }

    static std::size_t BurstsAlive() { return Engine::FindAllLoaded<CurrencyExplosion>().size(); }

    CurrencyCounter* counter = nullptr;
    Engine::Label* label = nullptr;
    int starts = 0;
    int dones = 0;
};

// The inner quotes are needed because Load pastes the text straight into the scene's JSON.
const std::string kCoinBurst = "\"templates/CoinBurst.template.json\"";

}  // namespace

TEST_F(CurrencyCounterTest, ACoinBurstFiredAtTheCounterCountsUpAndSettlesOnThePromisedTotal) {
    Load(kCoinBurst);
    counter->SetValue(50);
    counter->RewardCoins({0, 0, 0}, 10);
    // The run starts and the burst appears inside RewardCoins, before any frame, while the label
    // still shows the old number.
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(counter->IsCounting());
    EXPECT_EQ(BurstsAlive(), 1u);
    EXPECT_EQ(Shown(), 50);

    const std::vector<int> shown = RunWhileCounting();
    ASSERT_FALSE(counter->IsCounting());
    // Without an explicit total the promise is the current number plus coins times their value: 50
    // + 10 * 1 = 60.
    EXPECT_EQ(shown.back(), 60);
    EXPECT_EQ(dones, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(BurstsAlive(), 0u);
    // Coins arrive a few per frame; the two extra that the rate sends are turned away by the cap while ten
    // are in flight.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // More than five frames must show a number from 51 to 59, so the coins really count one after
    // another and the snap does not do all the work.
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](int v) { return v > 50 && v < 60; }), 5);

    // Half a second more shows that nothing changes the number or reports an end after the run.
    Run(30);
    EXPECT_EQ(Shown(), 60);
    EXPECT_EQ(dones, 1) << "the snap happens once per counting run";
}

TEST_F(CurrencyCounterTest, CoinsBeyondThePromiseAreTakenBackByTheFinalSnap) {
    // Pulled so hard that only a few are in flight at once: all count + 2 arrive.
    Load("\"templates/FastCoinBurst.template.json\"");
    counter->SetValue(50);
    // Twelve particles over half a second are 24 per second, and with a flight of a sixth of a
    // second about four are in the air, well below the cap of ten. The slower burst would have
    // about twelve in the air, so there the cap holds some back.
    counter->RewardCoins({0, 0, 0}, 10);
    const Engine::Ref<Engine::ParticleSystem> coins = Engine::FindAll<Engine::ParticleSystem>().at(0);
    int arrived = 0;
    std::vector<int> shown;
    while (counter->IsCounting() && shown.size() < 300) {
        runtime.Tick(1.0f / 60.0f);
        // The burst goes away when it is over, so the reference is tested each frame before its
        // system is read.
        if (coins)
            arrived += coins->CollisionEventsWith(counter->sceneObject());
        shown.push_back(Shown());
    }
    EXPECT_EQ(arrived, 12);
    // The last hit is counted in the frame of the snap, before it, so 62 is never left on screen.
    ASSERT_GE(shown.size(), 2u);
    // Eleven coins have been counted by then, 50 + 11 = 61; the twelfth would make 62, but the
    // snap sets 60.
    EXPECT_EQ(shown[shown.size() - 2], 61);
    EXPECT_EQ(shown.back(), 60);
    EXPECT_EQ(dones, 1);
}

TEST_F(CurrencyCounterTest, EachArrivingCoinAddsItsBurstsValue) {
    Load("\"templates/FiveCoinBurst.template.json\"");
    counter->SetValue(0);
    counter->RewardCoins({0, 0, 0}, 4);
    const std::vector<int> shown = RunWhileCounting();
    // Four coins worth five each promise 0 + 4 * 5 = 20.
    EXPECT_EQ(shown.back(), 20);
    // Each number on the way must be a multiple of five, which a hit counted as one would break.
    for (int value : shown)
        EXPECT_EQ(value % 5, 0) << value;
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](int v) { return v > 0 && v < 20; }), 0);
}

TEST_F(CurrencyCounterTest, ASecondRewardWhileCountingKeepsTheRunAndReplacesThePromisedTotal) {
    Load(kCoinBurst);
    counter->SetValue(50);
    counter->RewardCoins({0, 0, 0}, 10);
    Run(10);
    // Sent ten frames into the first run, before its coins arrive. Both bursts together emit at
    // most 12 + 7 = 19 coins, which gives 69 at most, so the 100 can only come from the new total.
    counter->RewardCoins({1, 0, 0}, 5, 100);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(BurstsAlive(), 2u);
    const std::vector<int> shown = RunWhileCounting();
    EXPECT_EQ(shown.back(), 100);
    EXPECT_EQ(starts, 1);
    // A single end means the counter waited for both bursts and did not finish with the first.
    EXPECT_EQ(dones, 1);
    EXPECT_EQ(BurstsAlive(), 0u);
}

TEST_F(CurrencyCounterTest, ABurstThatMissesTheCounterStillEndsOnThePromisedTotal) {
    Load("\"templates/StrayBurst.template.json\"");
    counter->SetValue(50);
    // The explicit total of 75 differs from the 60 that ten coins would promise, so the result
    // shows which of them was used.
    counter->RewardCoins({0, 0, 0}, 10, 75);
    const std::vector<int> shown = RunWhileCounting();
    ASSERT_GE(shown.size(), 2u);
    // The last frame is left out because it is the one with the snap; with no hits, the number
    // stays at 50 until then.
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end() - 1, [](int v) { return v == 50; }));
    EXPECT_EQ(shown.back(), 75);
    EXPECT_EQ(dones, 1);
}

TEST_F(CurrencyCounterTest, DisablingTheCounterDropsItsBurstsWithoutSnappingAndTheNextRewardGoesOn) {
    Load(kCoinBurst);
    counter->SetValue(50);
    counter->RewardCoins({0, 0, 0}, 10);
    // Forty frames are two thirds of a second: the first coins have arrived after about half a
    // second, but the burst still has some in flight.
    Run(40);
    const int partial = Shown();
    EXPECT_GT(partial, 50);
    counter->SetEnabled(false);
    // The bursts are checked after one more frame, which gives their removal time to happen.
    Run(1);
    EXPECT_EQ(BurstsAlive(), 0u);
    Run(60);
    EXPECT_EQ(Shown(), partial);
    // The run is only suspended: it still counts as running, and no end is reported.
    EXPECT_TRUE(counter->IsCounting());
    EXPECT_EQ(dones, 0);

    counter->SetEnabled(true);
    counter->RewardCoins({0, 0, 0}, 2);
    EXPECT_EQ(starts, 1) << "the interrupted run goes on";
    const std::vector<int> shown = RunWhileCounting();
    // The new promise builds on the number on the label and not on the old total: a partial count
    // of 54 would end at 56, not at 62.
    EXPECT_EQ(shown.back(), partial + 2);
    EXPECT_EQ(dones, 1);
}

TEST_F(CurrencyCounterTest, HitsFromAParticleSystemThatIsNotABurstCountNothing) {
    Load(kCoinBurst);
    counter->SetValue(50);
    Engine::SceneObject& hose = runtime.CreateObject("hose");
    hose.transform().SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));  // forward is up
    auto& water = hose.AddComponent<Engine::ParticleSystem>();
    water.SetShape(Engine::EmitterShape::Point);
    // With no steady emission, the three particles from Emit are the only ones.
    water.SetRateOverTime(0.0f);
    water.SetStartSpeed(10.0f);
    water.SetCollisionEnabled(true);
    // Layer 30 is the counter's, so the particles do collide with it. From the origin at speed 10
    // they reach the box's underside at 4.5 after about 27 frames, well within the 60 below.
    water.SetCollidesWith(Engine::LayerMask::Of(30));
    water.Emit(3);
    int hits = 0;
    for (int frame = 0; frame < 60; ++frame) {
        runtime.Tick(1.0f / 60.0f);
        hits += water.CollisionEventsWith(counter->sceneObject());
    }
    // The hits are checked first, because an unchanged label would prove nothing if the particles
    // had missed.
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(Shown(), 50);
    EXPECT_FALSE(counter->IsCounting());
}

TEST_F(CurrencyCounterTest, ABurstDestroyedBySomeoneElseCountsAsOver) {
    Load(kCoinBurst);
    counter->SetValue(50);
    counter->RewardCoins({0, 0, 0}, 10, 70);
    // No frame has run since the reward, so no coin has arrived and the 70 below comes from the
    // snap alone.
    runtime.DestroyImmediate(Engine::FindAll<CurrencyExplosion>().at(0)->sceneObject());
    Run(1);
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_EQ(Shown(), 70);
    EXPECT_EQ(dones, 1);
}

TEST_F(CurrencyCounterTest, ARewardWithoutABurstTemplateFailsBeforeAnythingStarts) {
    Load("null");
    // The exception must come before the start event and before the counter enters its run, or it
    // would be left counting with no burst to end it.
    EXPECT_THROW(counter->RewardCoins({0, 0, 0}, 3), std::invalid_argument);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(counter->IsCounting());
}

TEST_F(CurrencyCounterTest, SetValueShowsThePlainDecimalNumber) {
    Load(kCoinBurst);
    // The cases cover a minus sign, a number that must not get a thousands separator, zero and the
    // largest 32-bit int.
    const struct {
        int value;
        const char* text;
    } cases[] = {{-3, "-3"}, {12500, "12500"}, {0, "0"}, {2147483647, "2147483647"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        counter->SetValue(c.value);
        EXPECT_EQ(label->Text(), c.text);
    }
}

TEST(CurrencyExplosion, InitSpreadsCountPlusTwoParticlesOverTheDurationWithCountAliveAtMost) {
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.CreateObject("burst");
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    // The duration is set before Init, which works out the emission rate from it.
    system.SetDuration(2.0f);
    auto& burst = object.AddComponent<CurrencyExplosion>();
    burst.Init(8);
    // Eight coins plus two extra over two seconds make (8 + 2) / 2 = 5 per second, while the cap
    // stays at the plain count of 8.
    EXPECT_FLOAT_EQ(system.RateOverTime(), 5.0f);
    EXPECT_EQ(system.MaxParticles(), 8);
    EXPECT_EQ(burst.Value(), 1);

    EXPECT_FALSE(burst.Done()) << "playing";
    // Done needs both conditions: the system no longer plays and no particle is alive. After Stop,
    // the single emitted particle still holds it back until Clear.
    system.Stop();
    system.Emit(1);
    EXPECT_FALSE(burst.Done()) << "a live particle";
    system.Clear();
    EXPECT_TRUE(burst.Done());

    // Without a particle system on its object, Init has nothing to set up and throws.
    auto& lonely = runtime.CreateObject("lonely").AddComponent<CurrencyExplosion>();
    EXPECT_THROW(lonely.Init(3), Engine::MissingReference);
}
