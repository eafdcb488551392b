/*
 * Builds a level from authored JSON through asset loading and instantiation, then plays its
 * timeline and checks the results. The fixture writes the files into a temporary asset folder, so
 * references between objects, bindings and component type names are resolved as for real content.
 * Two timeline markers call the director: the first shows the dice, the second finds them shown
 * and pauses. The order matters: types are registered first, the files are written next, and the
 * template is loaded last.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Cameras/Camera.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/Label.h"
#include "Scripts/Dice.h"
#include "Scripts/DiceArea.h"
#include "Scripts/EnemyHealth.h"
#include "Scripts/EnemyOne.h"
#include "Scripts/MasterDirector.h"
#include "Scripts/Target.h"
#include "Scripts/ZandorLayer.h"
#include "Support/AssetFolder.h"

namespace {

// A small level as authored content: the director with one timeline whose markers call it, the dice area
// with its three dice, a target and the first enemy.
const char* const kLevel = R"({"objects": [
  {"id": 1, "name": "Level", "components": [
    {"type": "Velnor::Zandor::MasterDirector", "diceArea": {"ref": 11}, "timelines": [{"ref": 21}],
     "lootCounter": "LootCounter.asset.json"}]},
  {"id": 2, "name": "Timeline0", "parent": {"ref": 1}, "active": false, "components": [
    {"id": 21, "type": "Engine::TimelinePlayer", "timeline": "Intro.asset.json",
     "bindings": [{"track": "Director", "target": {"ref": 1}}]}]},
  {"id": 3, "name": "DiceArea", "parent": {"ref": 1}, "components": [
    {"type": "Engine::Animator", "controller": "Dice.asset.json"},
    {"type": "Engine::ScreenSelector"},
    {"id": 11, "type": "Velnor::Zandor::DiceArea", "content": {"ref": 4},
     "knifeDice": {"ref": 51}, "pistolDice": {"ref": 61}, "rifleDice": {"ref": 71}}]},
  {"id": 4, "name": "Content", "parent": {"ref": 3}},
  {"id": 5, "name": "Knife", "parent": {"ref": 4}, "components": [
    {"type": "Engine::Animator", "controller": "Dice.asset.json"}, {"type": "Engine::Selectable"},
    {"id": 51, "type": "Velnor::Zandor::Dice", "model": {"ref": 52}, "rollTxt": {"ref": 53}}]},
  {"id": 52, "name": "KnifeModel", "parent": {"ref": 5}},
  {"id": 53, "name": "KnifeRollTxt", "parent": {"ref": 5}, "active": false},
  {"id": 6, "name": "Pistol", "parent": {"ref": 4}, "components": [
    {"type": "Engine::Animator", "controller": "Dice.asset.json"}, {"type": "Engine::Selectable"},
    {"id": 61, "type": "Velnor::Zandor::Dice", "model": {"ref": 62}, "rollTxt": {"ref": 63}}]},
  {"id": 62, "name": "PistolModel", "parent": {"ref": 6}},
  {"id": 63, "name": "PistolRollTxt", "parent": {"ref": 6}, "active": false},
  {"id": 7, "name": "Rifle", "parent": {"ref": 4}, "components": [
    {"type": "Engine::Animator", "controller": "Dice.asset.json"}, {"type": "Engine::Selectable"},
    {"id": 71, "type": "Velnor::Zandor::Dice", "model": {"ref": 72}, "rollTxt": {"ref": 73}}]},
  {"id": 72, "name": "RifleModel", "parent": {"ref": 7}},
  {"id": 73, "name": "RifleRollTxt", "parent": {"ref": 7}, "active": false},
  {"name": "Barrel", "parent": {"ref": 1}, "components": [{"type": "Velnor::Zandor::Target"}]},
  {"id": 8, "name": "Enemy01", "parent": {"ref": 1}, "components": [
    {"type": "Velnor::Zandor::EnemyOne", "gun": {"ref": 9}},
    {"type": "Velnor::Zandor::EnemyHealth", "numberTxt": {"ref": 101}}]},
  {"id": 9, "name": "Gun", "parent": {"ref": 8}},
  {"id": 10, "name": "Health", "parent": {"ref": 8}, "components": [
    {"id": 101, "type": "Engine::Label", "text": "3"}]}
]})";

// Both markers call the same method, and the state at that moment decides the effect: at 0.5 s the
// dice are still hidden, at 1 s they are already up. The track name has to match the "Director"
// binding of the TimelinePlayer in kLevel, which leads the calls to object 1.
const char* const kIntro = R"({"type": "Engine::Timeline", "duration": 4, "tracks": [
  {"name": "Director", "component": "Velnor::Zandor::MasterDirector", "markers": [
    {"time": 0.5, "method": "_ShowDice"}, {"time": 1, "method": "_ShowDice"}]}]})";

// The dice area and the three dice all name this controller, so one parameter list has to cover
// both kinds of animator.
const char* const kDice = R"({"type": "Engine::AnimatorController", "parameters": [
  {"name": "Ready", "type": "Trigger"}, {"name": "Roll", "type": "Trigger"},
  {"name": "RollType", "type": "Int"}, {"name": "Charge", "type": "Trigger"},
  {"name": "Use", "type": "Trigger"}, {"name": "Exit", "type": "Trigger"},
  {"name": "EnterLeft", "type": "Trigger"}, {"name": "EnterRight", "type": "Trigger"},
  {"name": "Active", "type": "Bool"}]})";

// Members are built in declaration order and destroyed in reverse, so the asset folder exists
// before the runtime and outlives it.
class LevelContentTest : public ::testing::Test {
protected:
    // Registered() runs while the runtime's argument is evaluated, so the component types named in
    // the JSON are known before the runtime exists.
    LevelContentTest() : runtime(Registered()) {
        Write("level.template.json", kLevel);
        Write("Intro.asset.json", kIntro);
        Write("Dice.asset.json", kDice);
        Write("LootCounter.asset.json", R"({"type": "Velnor::Base::Values::IntValue", "value": 7})");
        runtime.CreateObject("Camera").AddComponent<Engine::Camera>().SetMain(true);
    }

    // Wraps the registration in an expression that a member initializer can use; the settings it
    // returns are the defaults.
    static Engine::RuntimeSettings Registered() {
        Velnor::Zandor::RegisterLayer();
        return {};
    }
    void Write(const std::string& path, const char* text) const { assets.Write(path, text); }

    Testing::AssetFolder assets{"zandor-level-content"};
    Engine::Runtime runtime;
};

}  // namespace

TEST_F(LevelContentTest, AnAuthoredLevelWiresTheDirectorTheDiceAndTheTargets) {
    // Capturing starts before the template is loaded, so messages from loading and instantiating
    // count in the final check as well.
    Engine::Log::Capture log;
    Engine::SceneObject& level =
        Engine::Instantiate(Engine::Assets::LoadTemplate<Engine::SceneObject>("level.template.json"));
    auto& director = *level.GetComponent<Velnor::Zandor::MasterDirector>();
    auto& area = *level.GetComponentInChildren<Velnor::Zandor::DiceArea>();
    // The asset file holds 7, so -1 proves that the counter was reset by the time Instantiate
    // returned.
    EXPECT_EQ(director.lootCounter->Value(), -1);
    ASSERT_EQ(director.timelines.size(), 1u);
    // Timeline0 is authored inactive; finding it active here shows that it was switched on during
    // start-up.
    EXPECT_TRUE(director.timelines[0]->sceneObject().ActiveSelf());
    // The barrel's JSON gives its Target no outline, so the component has to obtain one itself.
    EXPECT_TRUE(level.GetComponentInChildren<Velnor::Zandor::Target>()->TargetOutline());
    EXPECT_TRUE(level.GetComponentInChildren<Velnor::Zandor::EnemyOne>()->gun);

    // 40 frames of 1/60 s make about 0.67 s, which is past the marker at 0.5 s and short of the
    // one at 1 s.
    for (int i = 0; i < 40; ++i)
        runtime.Tick(1.0f / 60.0f);
    EXPECT_TRUE(area.IsActive()) << "the first marker showed the dice";
    EXPECT_FALSE(director.IsPaused());
    // The pistol is authored active, so this shows that a die not yet granted is hidden even while
    // the area is up.
    EXPECT_FALSE(area.pistolDice->sceneObject().ActiveSelf());
    // Another 40 frames bring the total to about 1.33 s, past the second marker.
    for (int i = 0; i < 40; ++i)
        runtime.Tick(1.0f / 60.0f);
    EXPECT_TRUE(director.IsPaused()) << "the second marker held the timeline";
    EXPECT_EQ(area.knifeDice->CurrentState(), Velnor::Zandor::Dice::State::Ready);
    // The roll text is authored inactive, so it must have been switched on along with the Ready
    // state.
    EXPECT_TRUE(area.knifeDice->rollTxt->ActiveSelf());
    // Any log entry fails the test. The conditional keeps the failure message from indexing an
    // empty list when nothing was logged.
    EXPECT_TRUE(log.Entries().empty()) << (log.Entries().empty() ? "" : log.Entries()[0].message);
}
