#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Animation/TimelineTrack.h"
#include "Engine/Core/DataAsset.h"

namespace Engine {

template <class T>
class TypeBuilder;

// An authored sequence (*.asset.json, type "Engine::Timeline"): tracks over a span of time, each naming by
// its track name the scene object a TimelinePlayer binds it to. Shared, read-only data: every player of
// one timeline keeps its own playback state.
//   {"type": "Engine::Timeline", "duration": 4, "tracks": [`<track>`, ...]}   (tracks: see TimelineTrack)
class Timeline : public DataAsset {
public:
    // One marker in playback order: by time, markers at one time in track order, then in their track's
    // order.
    struct Cue {
        float time = 0.0f;
        std::uint32_t track = 0;
        std::uint32_t marker = 0;
    };

    // Seconds: the authored duration, or the end of the last clip, key or marker when that is later.
    float Duration() const { return duration; }
    // Throws std::invalid_argument for a negative or non-finite value.
    void SetDuration(float seconds);

    const std::vector<TimelineTrack>& Tracks() const { return tracks; }
    void AddTrack(TimelineTrack track);

    const std::vector<Cue>& Cues() const { return cues; }
    // The indices of the tracks that set their objects whenever the time moves (animation and activation
    // tracks), in track order.
    const std::vector<std::uint32_t>& PosingTracks() const { return posing; }

    static void Describe(TypeBuilder<Timeline>& type);
    // What a player binds for it.
    void CountHolderMemory(ObjectMemory::BlockCounts& counts) const override;

protected:
    void OnLoad() override { Rebuild(); }

private:
    void Rebuild();

    std::vector<TimelineTrack> tracks;  // authored
    float authoredDuration = 0.0f;      // authored, seconds; may only lengthen the timeline
    float duration = 0.0f;
    std::vector<Cue> cues;
    std::vector<std::uint32_t> posing;
};

}  // namespace Engine
