/*
 * Plays a session's frames through a real window. The window is opened at the recorded size, the
 * player's own input is taken away, and each frame is given its recorded duration before it runs.
 * The shared replay code then decides whether to go on and whether the end matched.
 */
#include "App/ReplayedWindow.h"

#include <fmt/format.h>

#include "App/ReplayFrames.h"
#include "App/SessionReplay.h"
#include "App/WindowedSession.h"
#include "Engine/Core/App.h"
#include "Engine/Input/Input.h"

std::string ReplayedWindow::Play(const Session& session) {
    Engine::WindowSettings window;
    window.size = session.screen;
    // Every Frame runs one tick of the length it is given, focused or not.
    window.runWhilePaused = true;
    // Only a starting value, with 1/60 s for a session without steps; the callback below sets the
    // length again for every frame.
    window.fixedDeltaTime = session.steps.empty() ? 1.0f / 60.0f : session.steps.front().seconds;
    WindowedSession game(ReplayFrames::Settings(session), window);
    // Asked after opening, because the window may not get the size it requested, on a small
    // display for example.
    if (Engine::App::ScreenSize() != session.screen)
        return fmt::format(
            "the window opened at {}x{} pixels, the session was recorded at {}x{}; replay it with "
            "--headless",
            Engine::App::ScreenSize().x, Engine::App::ScreenSize().y, session.screen.x, session.screen.y);
    // The player's mouse would add to what was recorded.
    Engine::Input::RemoveSource(game.Game().GetInput());
    SessionReplay replay(session);
    const std::string stop = ReplayFrames::Play(session, replay, [&](float seconds) -> std::string {
        game.Game().SetFixedDeltaTime(seconds);
        if (!game.Frame())
            return fmt::format("the window closed at frame {} of {}", game.Runtime().FrameCount(),
                               session.frames);
        return {};
    });
    if (!stop.empty())
        return stop;
    Engine::App::Quit();
    return ReplayFrames::Ended(replay, session);
}
