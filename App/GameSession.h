#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "App/Autoplay.h"
#include "App/Story.h"
#include "Engine/Core/Runtime.h"

class SessionRecorder;

struct SessionSettings {
    float frameSeconds = 1.0f / 60.0f;  // every frame lasts exactly this long, so a seed replays a run
    // As given with --seed; SeedChoice picks one for a run without.
    std::optional<std::uint64_t> seed = std::nullopt;
    bool autoplay = true;
    std::int32_t levels = 3;     // levels to finish before the run is over
    float longestStall = 30.0f;  // seconds of game time without anything new to tell
    std::FILE* story = stdout;
    glm::ivec2 screenSize{720, 1280};  // pixels, of a run without a window
    // Not owned; begins with the run's Runtime when set.
    SessionRecorder* recorder = nullptr;
    // A windowed run with autoplay ends once `levels` levels are done.
    bool windowEndsAfterLevels = false;
};

// One run of the game, from the loading scene on: owns the Runtime, the story and the bot, and ticks them
// one frame at a time. The headless loop and the tests drive it; a windowed loop can drive it too, with
// its own frame durations and input.
class GameSession {
public:
    enum class Outcome { Playing, Done, Stalled, BrokenContent };

    explicit GameSession(SessionSettings settings);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Ticks one frame, lets the story look and the bot act. Done once the levels asked for are finished
    // and the save record has moved past them; Stalled when nothing happened for too long; BrokenContent
    // once the loading screen shows a content problem (Told().ContentProblem()).
    Outcome Advance() { return Advance(settings.frameSeconds); }
    // The same with a frame of another length (a windowed run's measured frame time).
    Outcome Advance(float deltaTime);
    // Sends the quit notifications (the save is written) and tells what the save holds; false when the save
    // failed. Only the first call quits; later ones give the same answer.
    bool Quit();

    // The reason a stalled run gives up.
    std::string StallMessage() const;

    Engine::Runtime& Runtime() { return *runtime; }
    Story& Told() { return *story; }
    // None without autoplay.
    Autoplay* Bot() { return bot.get(); }

private:
    bool LevelsFinished() const;

    SessionSettings settings;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Story> story;
    std::unique_ptr<Autoplay> bot;
    std::uint64_t toldLines = 0;
    double lastProgress = 0.0;
    bool quit = false;
    bool saved = true;
};
