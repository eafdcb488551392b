#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationTypes.h"
#include "Engine/Animation/Curve.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Animation/TimelinePlayer.h"
#include "Engine/Animation/TimelineTypes.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/EngineTypes.h"

namespace Testing {

// What markers call: records each call, and can hold, resume or stop the player it is given.
class Stage : public Engine::Component {
public:
    std::vector<std::string> calls;
    Engine::TimelinePlayer* player = nullptr;
    Engine::SceneObject* next = nullptr;  // started by Advance
    float level = 0.0f;

    void Note(std::string text) { calls.push_back(text); }
    void Count(std::int32_t n) { calls.push_back("Count " + std::to_string(n)); }
    void Hold() {
        calls.push_back("Hold");
        player->SetSpeed(0.0f);
    }
    void Resume() {
        calls.push_back("Resume");
        player->SetSpeed(1.0f);
    }
    // Like a director moving on: this timeline's object goes inactive, the next one starts.
    void Advance() {
        calls.push_back("Advance");
        player->sceneObject().SetActive(false);
        if (next)
            next->SetActive(true);
    }
    void Fail() {
        calls.push_back("Fail");
        throw std::runtime_error("stage failure");
    }
    void SetLevel(float value) { level = value; }

    static void Describe(Engine::TypeBuilder<Stage>& type) {
        type.Name("Testing::Stage")
            .Method<&Stage::Note>("Note")
            .Method<&Stage::Count>("Count")
            .Method<&Stage::Hold>("Hold")
            .Method<&Stage::Resume>("Resume")
            .Method<&Stage::Advance>("Advance")
            .Method<&Stage::Fail>("Fail")
            .Method<&Stage::SetLevel>("SetLevel");
    }
};

inline void RegisterTimelineTestTypes() {
    Engine::RegisterEngineTypes();
    Engine::RegisterAnimationTypes();
    Engine::RegisterTimelineTypes();
    Engine::TypeRegistry::Register<Stage>();
}

inline Engine::TimelineMarker Marker(float time, std::string method, Engine::CallArgument argument = {}) {
    return Engine::TimelineMarker{time, std::move(method), std::move(argument)};
}

// A Runtime with a Stage on its own object and a player of the timeline "Intro", inactive until Play().
class TimelinePlayerTest : public ::testing::Test {
protected:
    TimelinePlayerTest() {
        RegisterTimelineTestTypes();
        stage.player = &player;
    }

    // A marker track calling the stage, bound to it.
    void AddMarkers(std::vector<Engine::TimelineMarker> markers, const std::string& track = "Stage") {
        timeline.AddTrack(Engine::TimelineTrack::MarkerTrack(track, StageType(), std::move(markers)));
        player.Bind(track, stage.sceneObject());
    }
    // A marker track calling Note with each text at its time.
    void AddNotes(std::vector<std::pair<float, std::string>> notes, const std::string& track = "Stage") {
        std::vector<Engine::TimelineMarker> markers;
        for (auto& [time, text] : notes)
            markers.push_back(Marker(time, "Note", text));
        AddMarkers(std::move(markers), track);
    }

    void Play() { playerObject.SetActive(true); }
    std::vector<std::string> TakeCalls() { return std::exchange(stage.calls, {}); }

    static const Engine::TypeInfo& StageType() { return Engine::TypeRegistry::Of<Stage>(); }

    Engine::Runtime runtime;
    Engine::Timeline& timeline = runtime.CreateAsset<Engine::Timeline>("Intro");
    Stage& stage = runtime.CreateObject("Stage").AddComponent<Stage>();
    Engine::SceneObject& playerObject = runtime.CreateObject("Player", nullptr, false);
    Engine::TimelinePlayer& player = [this]() -> Engine::TimelinePlayer& {
        auto& added = playerObject.AddComponent<Engine::TimelinePlayer>();
        added.SetTimelineAsset(timeline);
        return added;
    }();
};

}  // namespace Testing
