// Timeline playback: one player of a 50-track timeline, ticked frame by frame. Items are tracks, so the
// reported rate is tracks evaluated per second; compare with the empty frame for the loop's own cost.
#include <benchmark/benchmark.h>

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

namespace {

constexpr int kTracks = 50;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLength = 3600.0f;  // seconds; a run that reaches the end starts over

struct Gauge : Engine::Component {
    float level = 0.0f;
    std::int32_t hits = 0;
    void SetLevel(float value) { level = value; }
    void Hit() { ++hits; }
    // Tracks reach these methods by name: MakeTrack writes "SetLevel" into a channel and "Hit"
    // into the markers, so the strings must match.
    static void Describe(Engine::TypeBuilder<Gauge>& type) {
        type.Name("Bench::Gauge").Method<&Gauge::SetLevel>("SetLevel").Method<&Gauge::Hit>("Hit");
    }
};

enum class Kind { Activation, Animation, Marker };

// Seventeen keys spread evenly over the whole timeline, 225 seconds apart, alternating between
// offset and offset + 1. With offset 0.5, key 3 lies at 675 seconds and has the value 1.5.
Engine::Curve Wave(float offset) {
    std::vector<Engine::Keyframe> keys;
    for (int i = 0; i <= 16; ++i)
        keys.emplace_back(kLength * static_cast<float>(i) / 16.0f, offset + static_cast<float>(i % 2));
    return Engine::Curve(std::move(keys));
}

Engine::TimelineTrack MakeTrack(Kind kind, const std::string& name, int index) {
    // Gauge must be registered before this lookup, as PlayTimeline does.
    const Engine::TypeInfo& gauge = Engine::TypeRegistry::Of<Gauge>();
    switch (kind) {
        case Kind::Activation: {
            // 1,800 clips, each one second long with a one-second gap: 0 to 1, 2 to 3, up to 3598
            // to 3599.
            std::vector<Engine::TimelineClip> clips;
            for (float start = 0.0f; start < kLength; start += 2.0f)
                clips.push_back({start, start + 1.0f});
            return Engine::TimelineTrack::ActivationTrack(name, std::move(clips));
        }
        case Kind::Animation: {
            std::vector<Engine::TimelineChannel> channels;
            channels.push_back({Engine::TimelineProperty::PositionX, {}, Wave(static_cast<float>(index))});
            channels.push_back({Engine::TimelineProperty::RotationY, {}, Wave(0.0f)});
            channels.push_back({Engine::TimelineProperty::Method, "SetLevel", Wave(0.5f)});
            return Engine::TimelineTrack::AnimationTrack(name, std::move(channels), &gauge);
        }
        case Kind::Marker: {
            // 7,200 markers half a second apart, from 0 to 3599.5, so one falls due about every 30
            // frames.
            std::vector<Engine::TimelineMarker> markers;
            for (float time = 0.0f; time < kLength; time += 0.5f)
                markers.push_back({time, "Hit", {}});
            return Engine::TimelineTrack::MarkerTrack(name, gauge, std::move(markers));
        }
    }
    return {};
}

void PlayTimeline(benchmark::State& state, Kind kind, int tracks) {
    Engine::RegisterEngineTypes();
    Engine::RegisterAnimationTypes();
    Engine::RegisterTimelineTypes();
    Engine::TypeRegistry::Register<Gauge>();
    Engine::Runtime runtime;
    auto& timeline = runtime.CreateAsset<Engine::Timeline>("Bench");
    // Created inactive, so playback starts only at the SetActive call below, once the asset, its
    // tracks and their bindings are in place.
    Engine::SceneObject& playerObject = runtime.CreateObject("Player", nullptr, false);
    auto& player = playerObject.AddComponent<Engine::TimelinePlayer>();
    player.SetTimelineAsset(timeline);
    for (int i = 0; i < tracks; ++i) {
        // The name links the track to its target through Bind, and the index keeps it distinct for
        // each track.
        const std::string name = "Track" + std::to_string(i);
        timeline.AddTrack(MakeTrack(kind, name, i));
        Engine::SceneObject& target = runtime.CreateObject(name);
        target.AddComponent<Gauge>();
        player.Bind(name, target);
    }
    // Without tracks the player stays off: the empty frame is the loop's own cost.
    playerObject.SetActive(tracks > 0);
    // One simulated second runs untimed, so the first frames of playback stay out of the figures.
    for (int i = 0; i < 60; ++i)
        runtime.Tick(kFrame);

    for (auto _ : state) {
        runtime.Tick(kFrame);
        if (player.ReachedEnd()) {
            state.PauseTiming();
            // Switching the object off and on starts playback over. The full length is 216,000
            // ticks, so this is seldom needed.
            playerObject.SetActive(false);
            playerObject.SetActive(true);
            state.ResumeTiming();
        }
    }
    // One item is one track in one frame: 1,000 iterations over 50 tracks make 50,000 items, and
    // the empty frame reports zero.
    state.SetItemsProcessed(state.iterations() * tracks);
}

// With zero tracks MakeTrack is not called, so the kind passed here has no effect.
void BM_EmptyFrame(benchmark::State& state) {
    PlayTimeline(state, Kind::Animation, 0);
}
void BM_AnimationTracks(benchmark::State& state) {
    PlayTimeline(state, Kind::Animation, kTracks);
}
void BM_ActivationTracks(benchmark::State& state) {
    PlayTimeline(state, Kind::Activation, kTracks);
}
void BM_MarkerTracks(benchmark::State& state) {
    PlayTimeline(state, Kind::Marker, kTracks);
}

}  // namespace

BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_AnimationTracks);
BENCHMARK(BM_ActivationTracks);
BENCHMARK(BM_MarkerTracks);
