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
        const std::string stall = outcome == GameSession::Outcome::Stalled ? session.StallMessage() : "";
        session.Quit();
        if (!stall.empty()) {
            std::fprintf(stderr, "zandor: %s\n", stall.c_str());
            return 1;
        }
        if (QuitSignal::Requested()) {
            std::fprintf(stderr, "zandor: stopped by signal %d\n", QuitSignal::Number());
            return 128 + QuitSignal::Number();
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: %s\n", error.what());
        return 1;
    }
}
