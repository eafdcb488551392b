/*
 * Checks how pointer consumers, such as UI buttons, take presses away from tap detection. On a
 * press, Input asks the registered consumers in the order they were added until one returns true;
 * that one is told of the release, and the finger yields no tap. A press that nobody claims goes
 * on to the TapSource. The tests compare two records: the journal the fake buttons write and the
 * fingers the tap source reported.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Rect.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Finger.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/PointerConsumer.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Input/TapSource.h"

using Engine::Finger;
using Engine::Input;
using Engine::Runtime;
using Engine::ScriptedInput;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A stand-in for a UI button: claims presses inside its area and records what it is told.
class FakeButton : public Engine::PointerConsumer {
public:
    // The button keeps a pointer to the journal, so the journal has to outlive it; several buttons
    // can share one to show their relative order.
    FakeButton(std::string buttonName, Engine::Rect buttonArea, std::vector<std::string>& journal)
        : name(std::move(buttonName)), area(buttonArea), log(&journal) {}

    bool OnPointerDown(const Finger& finger) override {
        // Logged before the area is checked, so the journal also shows presses the button was
        // asked about and turned down.
        log->push_back(name + " asked " + std::to_string(finger.Index()));
        return area.Contains(finger.ScreenPosition());
    }
    void OnPointerUp(const Finger& finger) override {
        log->push_back(name + " up " + std::to_string(finger.Index()));
    }

private:
    std::string name;
    Engine::Rect area;
    std::vector<std::string>* log;
};

// The tap listener captures this, so a Scene has to stay where it was constructed.
struct Scene {
    Runtime runtime;
    ScriptedInput script;
    std::vector<int> tappedFingers;

    Scene() {
        Input::AddSource(script);
        runtime.CreateObject("taps").AddComponent<Engine::TapSource>().OnFingerTap().AddListener(
            [this](Finger& finger) { tappedFingers.push_back(finger.Index()); });
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Tick(kFrame);
    }
};

const Engine::Rect kButtonArea{0, 0, 100, 100};

}  // namespace

TEST(PointerConsumer, AClaimedPressNeverBecomesATap) {
    Scene scene;
    std::vector<std::string> journal;
    FakeButton button("button", kButtonArea, journal);
    Input::AddPointerConsumer(button);
    scene.script.Press(1, {50, 50}, 0);
    scene.script.Press(1, {500, 500}, 1);
    scene.script.Release(3, {50, 50}, 0);
    scene.script.Release(3, {500, 500}, 1);

    // Stops after frame 2, while both fingers are down, to read their claims; the next two frames
    // bring the releases of frame 3.
    scene.Run(2);
    ASSERT_EQ(Input::Fingers().size(), 2u);
    EXPECT_TRUE(Input::Fingers()[0].Claimed());
    EXPECT_FALSE(Input::Fingers()[1].Claimed());
    EXPECT_TRUE(Input::PrimaryButtonHeld()) << "a claimed pointer is still down for everyone else";
    scene.Run(2);
    EXPECT_EQ(scene.tappedFingers, (std::vector<int>{1}));
    EXPECT_EQ(journal, (std::vector<std::string>{"button asked 0", "button asked 1", "button up 0"}));
}

TEST(PointerConsumer, TheFirstConsumerToClaimKeepsThePress) {
    Scene scene;
    std::vector<std::string> journal;
    FakeButton front("front", kButtonArea, journal);
    FakeButton back("back", {0, 0, 1000, 1000}, journal);
    Input::AddPointerConsumer(front);
    Input::AddPointerConsumer(back);
    // The first tap lies in both areas and front takes it, so back is not even asked. The second
    // lies only in back's area, so front declines and back claims. The third is outside both and
    // is the one tap reported.
    scene.script.Tap(1, {50, 50});
    scene.script.Tap(4, {500, 500});
    scene.script.Tap(7, {2000, 2000});

    scene.Run(9);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"front asked 0", "front up 0", "front asked 0", "back asked 0",
                                        "back up 0", "front asked 0", "back asked 0"}));
    EXPECT_EQ(scene.tappedFingers, (std::vector<int>{0}));
}

TEST(PointerConsumer, AConsumerGoneWhileItsFingerIsDownStillKeepsTheTap) {
    Scene scene;
    std::vector<std::string> journal;
    auto button = std::make_unique<FakeButton>("button", kButtonArea, journal);
    Input::AddPointerConsumer(*button);
    scene.script.Tap(1, {50, 50}, 3);

    scene.Run(2);
    // The finger went down in frame 1 and comes up in frame 4, so the button dies in between. The
    // claim stays with the finger: its release reaches no consumer, yet does not turn into a tap
    // either.
    button.reset();
    scene.Run(3);
    EXPECT_TRUE(scene.tappedFingers.empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"button asked 0"}));

    scene.script.Tap(6, {50, 50});
    scene.Run(2);
    EXPECT_EQ(scene.tappedFingers, (std::vector<int>{0})) << "a destroyed consumer is no longer asked";
}

TEST(PointerConsumer, ARemovedConsumerIsNoLongerAsked) {
    Scene scene;
    std::vector<std::string> journal;
    FakeButton button("button", kButtonArea, journal);
    Input::AddPointerConsumer(button);
    Input::RemovePointerConsumer(button);
    scene.script.Tap(1, {50, 50});
    scene.Run(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene.tappedFingers, (std::vector<int>{0}));
}
