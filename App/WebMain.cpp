// The browser's entry point: the page's animation frames drive one game session; its story goes to the
// console, one line each.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "App/GameSession.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/ZandorLayer.h"

namespace {

std::unique_ptr<GameSession> session;

void Frame() {
    try {
        if (session->Advance() == GameSession::Outcome::Playing)
            return;
        session->Quit();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: %s\n", error.what());
    }
    emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Engine::SaveStore::SetDirectory("/save");
    Velnor::Zandor::RegisterLayer();
    SessionSettings settings;
    settings.autoplay = true;
    try {
        session = std::make_unique<GameSession>(settings);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: cannot start: %s\n", error.what());
        return 1;
    }
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
