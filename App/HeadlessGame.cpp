/*
 * Drives a GameSession until it has an outcome or a signal arrives, then turns the result into an
 * exit code. When several things went wrong, a stall is reported before a signal, and a signal
 * before a failed save.
 */
#include "App/HeadlessGame.h"

#include <cstdio>
#include <exception>
#include <string>

#include "App/QuitSignal.h"

int HeadlessGame::Run() {
    try {
        GameSession session(settings);
        GameSession::Outcome outcome = GameSession::Outcome::Playing;
        while (outcome == GameSession::Outcome::Playing && !QuitSignal::Requested())
            outcome = session.Advance();
        if (outcome == GameSession::Outcome::BrokenContent) {
            std::fprintf(stderr, "zandor: the game cannot start: %s\n",
                         session.Told().ContentProblem().c_str());
            return 1;
        }
        // Built before Quit, because it quotes the story's last line and Quit lets the story
        // report the save.
        const std::string stall = outcome == GameSession::Outcome::Stalled ? session.StallMessage() : "";
        const bool saved = session.Quit();
        if (!stall.empty()) {
            std::fprintf(stderr, "zandor: %s\n", stall.c_str());
            return 1;
        }
        if (QuitSignal::Requested()) {
            std::fprintf(stderr, "zandor: stopped by signal %d\n", QuitSignal::Number());
            // The shell's convention for a run ended by a signal: SIGINT, number 2, gives 130.
            return 128 + QuitSignal::Number();
        }
        if (!saved) {
            std::fprintf(stderr, "zandor: the progress could not be saved; see the error above\n");
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: %s\n", error.what());
        return 1;
    }
}
