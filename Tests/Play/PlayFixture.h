#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "App/Autoplay.h"
#include "App/GameSession.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/DiceArea.h"
#include "Scripts/Level.h"
#include "Scripts/LevelMode.h"
#include "Scripts/ZandorLayer.h"
#include "Support/TempFolder.h"

namespace Testing {

// Plays the shipped content in a save folder of its own, quietly: the story is only kept, not printed.
class PlayTest : public ::testing::Test {
protected:
    static constexpr int kLongestRunFrames = 60 * 300;

    void SetUp() override {
        Velnor::Zandor::RegisterLayer();
        Engine::SaveStore::SetDirectory(saveDir);
    }

    void TearDown() override {
        session.reset();
        Engine::SaveStore::SetDirectory({});
    }

    GameSession& Start(bool autoplay = true, std::int32_t levels = 1) {
        session.reset();
        session = std::make_unique<GameSession>(
            SessionSettings{.seed = 7, .autoplay = autoplay, .levels = levels, .story = nullptr});
        return *session;
    }

    // Frames until the condition holds after a frame; false when the run ended or took too long first.
    bool PlayUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < kLongestRunFrames; ++frame) {
            if (session->Advance() != GameSession::Outcome::Playing)
                return condition();
            if (condition())
                return true;
        }
        return false;
    }

    // Frames until the run is over; Playing when it took too long.
    GameSession::Outcome PlayOut() {
        GameSession::Outcome outcome = GameSession::Outcome::Playing;
        for (int frame = 0; frame < kLongestRunFrames && outcome == GameSession::Outcome::Playing; ++frame)
            outcome = session->Advance();
        return outcome;
    }

    // Without the bot: taps the start menu's button once it shows, as a player would.
    bool PlayPastTheMenu() {
        if (!PlayUntilTold("menu: tap to play level "))
            return false;
        glm::vec2 at;
        std::string name;
        if (!Autoplay::FindButton(at, name))
            return false;
        Engine::Input::AddSource(menuFinger);
        menuFinger.Tap(Engine::Runtime::Current().FrameCount() + 1, at);
        return PlayUntilTold("playing level ");
    }

    bool PlayUntilTold(const std::string& prefix) {
        return PlayUntil([this, prefix] { return LastLine().rfind(prefix, 0) == 0; });
    }

    std::string LastLine() const { return session->Told().LastLine(); }

    static Velnor::Zandor::Level* CurrentLevel() {
        const std::vector<LevelMode*> modes = Engine::FindAll<LevelMode>();
        return modes.empty() ? nullptr : modes.front()->CurrentLevel().Get();
    }

    static Velnor::Zandor::DiceArea* CurrentDiceArea() {
        Velnor::Zandor::Level* level = CurrentLevel();
        return level ? level->GetComponentInChildren<Velnor::Zandor::DiceArea>(true) : nullptr;
    }

    TempFolder folder{"zandor-play"};
    const std::filesystem::path saveDir = folder.Path();
    std::unique_ptr<GameSession> session;
    Engine::ScriptedInput menuFinger;
};

}  // namespace Testing
