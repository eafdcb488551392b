#pragma once
#include <memory>

#include "App/GameSession.h"
#include "App/SaveFailedNotice.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/MouseTapper.h"
#include "Engine/Render/WindowedGame.h"

class Autoplay;
class ContentReloader;
class SessionRecorder;
class Story;

// One run of the game in a window, from the loading screen on: the Runtime, its window, the story and, with
// autoplay, the bot, which taps with the window's mouse so that its taps take the player's input path.
// Make it after the layers are registered; one at a time.
class WindowedSession {
public:
    // Throws std::runtime_error when no window can be opened. With `watch`, saved content is read again.
    WindowedSession(const SessionSettings& settings, const Engine::WindowSettings& window,
                    bool watch = false);
    ~WindowedSession();
    WindowedSession(const WindowedSession&) = delete;
    WindowedSession& operator=(const WindowedSession&) = delete;

    // One frame of the window, then the story looks, the notice of a failed save shows or goes, saved content
    // is read again when watched, and the bot acts; false once the window has closed.
    bool Frame();

    Engine::Runtime& Runtime() { return runtime; }
    Engine::WindowedGame& Game() { return game; }
    Story& Told() { return *story; }
    // None without autoplay.
    Autoplay* Bot() { return bot.get(); }
    const SaveFailedNotice& Notice() const { return notice; }
    // None without watch.
    ContentReloader* Reloader() { return reloader.get(); }

private:
    Engine::Runtime runtime;
    Engine::WindowedGame game;
    Engine::MouseTapper mouse;
    std::unique_ptr<Story> story;
    std::unique_ptr<Autoplay> bot;
    SaveFailedNotice notice;
    SessionRecorder* recorder;
    std::unique_ptr<ContentReloader> reloader;
};
