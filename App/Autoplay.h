#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "Engine/Core/Connection.h"
#include "Engine/Input/ScriptedInput.h"

namespace Velnor::Events {
struct DiceUsed;
struct TimelineShowDice;
}  // namespace Velnor::Events

// A bot that plays through the real input path: it finds on screen what a player would tap (an
// interactable button, else a die waiting for its roll or charge, else the middle of the screen) and
// pushes a press and a release at that pixel into its input source. It never calls the game. Like a
// player, it only goes for the dice between the game's call for them and the use of a die: tapping another
// die after one was used would skip what the level plays next. Create it after the Runtime (it listens to
// the central bus) and destroy it before.
class Autoplay {
public:
    // The longest name of a target the bot takes without asking the heap; the game's names are far shorter.
    static constexpr std::size_t kNameRoom = 128;
    static constexpr float TapInterval =
        0.4f;  // seconds of real time between taps, also while the game is held

    // Presses at a screen pixel (origin at the bottom left) in the coming frame and lets go in the next.
    using TapSender = std::function<void(glm::vec2 screen)>;

    // Taps through an input source of its own, attached to the current Runtime's input.
    Autoplay();
    // Taps through `send` instead, a window's mouse for one.
    explicit Autoplay(TapSender send);
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Called once after every frame: schedules the next tap for the coming frame when it is time.
    void Step();

    // A paused bot taps nothing; its input source stays attached.
    void SetPaused(bool value) { paused = value; }

    // What the last tap aimed at ("button NextButton", "die KnifeDice", "screen"), and where.
    const std::string& LastTarget() const { return lastTarget; }
    glm::vec2 LastPosition() const { return lastPosition; }
    int Taps() const { return taps; }

    // Where the bot would tap now, and what it is; false when there is nothing but the screen.
    static bool FindButton(glm::vec2& position, std::string& name);
    static bool FindDice(glm::vec2& position, std::string& name);

private:
    void OnShowDice(Velnor::Events::TimelineShowDice& e);
    void OnDiceUsed(Velnor::Events::DiceUsed& e);

    Engine::ScriptedInput input;
    TapSender send;
    bool diceCalled = false;
    double lastTapTime = -1.0;
    std::string lastTarget;
    std::string foundName;
    glm::vec2 lastPosition{0.0f};
    int taps = 0;
    bool paused = false;
    Engine::Connection showDice;
    Engine::Connection diceUsed;
};
