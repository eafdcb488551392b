/*
 * Holds the authored tracks of a timeline and derives from them what playback needs: the effective
 * duration, the markers in firing order and the list of posing tracks. Rebuild recomputes all
 * three from scratch and must run after every change to the tracks or the authored duration, as
 * the setters and the load hook do.
 */
#include "Engine/Animation/Timeline.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "Engine/Animation/TimelinePlayer.h"
#include "Engine/Content/FieldCodec.h"
#include "Engine/Content/TypeBuilder.h"

namespace Engine {

void Timeline::SetDuration(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        throw std::invalid_argument("Timeline::SetDuration: the duration is " + std::to_string(seconds) +
                                    " s; pass 0 or more seconds");
    }
    authoredDuration = seconds;
    Rebuild();
}

void Timeline::AddTrack(TimelineTrack track) {
    tracks.push_back(std::move(track));
    Rebuild();
}

void Timeline::Rebuild() {
    // A loaded duration does not pass through SetDuration, so a negative one is raised to 0 here.
    // An authored 2 s with a track ending at 3 s gives 3 s.
    duration = std::max(authoredDuration, 0.0f);
    cues.clear();
    posing.clear();
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        duration = std::max(duration, tracks[t].EndTime());
        if (tracks[t].Kind() != TimelineTrackKind::Marker)
            posing.push_back(static_cast<std::uint32_t>(t));
        const auto& markers = tracks[t].Markers();
        for (std::size_t m = 0; m < markers.size(); ++m)
            cues.push_back({markers[m].time, static_cast<std::uint32_t>(t), static_cast<std::uint32_t>(m)});
    }
    // Stable: the cues were listed in track order, and each track's markers in time order.
    std::stable_sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.time < b.time; });
}

// The size of an entry is private to the player, so the count is left to it.
void Timeline::CountHolderMemory(ObjectMemory::BlockCounts& counts) const {
    TimelinePlayer::CountBindingMemory(*this, counts);
}

void Timeline::Describe(TypeBuilder<Timeline>& type) {
    type.Name("Engine::Timeline")
        .Field<&Timeline::authoredDuration>("duration")
        .Field<&Timeline::tracks>("tracks");
}

}  // namespace Engine
