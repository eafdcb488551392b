#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Animation/Timeline.h"
#include "Engine/Animation/TimelineBinding.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/ObjectMemory.h"
#include "Engine/Core/RecycledAllocator.h"
#include "Engine/Core/Ref.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Plays a Timeline on the scene objects its bindings name. Each player sits on its own scene object:
// activating that object (or enabling the component) starts the timeline from its beginning at speed 1,
// deactivating it stops playback and leaves the driven objects as they are. Playback advances in the
// frame's animation phase by deltaTime x Speed(); at the end the last frame holds.
//
// Markers fire while playback advances: every marker in (previous time, new time] fires once, in time
// order, markers at one time in track order. A timeline that starts fires its markers at time 0 on its
// first advance. A marker that sets the speed to 0 holds the timeline at its own time: the other markers
// of that moment still fire, later ones wait until the speed is raised again. No marker fires while the
// speed is 0. Tracks are applied once per frame, after the markers, whenever the time moved.
//
// Binding problems (a track without a binding, a bound object without the track's component, a binding
// that names no track) are logged as errors when playback starts; such a track does nothing.
class TimelinePlayer : public Component {
public:
    const Ref<Timeline>& TimelineAsset() const { return timeline; }
    // Takes effect the next time playback starts.
    void SetTimelineAsset(Ref<Timeline> asset) { timeline = std::move(asset); }

    const RecycledVector<TimelineBinding>& Bindings() const { return bindings; }
    // Binds every track called `track` to `target`, replacing an earlier binding of that name. Takes
    // effect the next time playback starts.
    void Bind(const std::string& track, Ref<SceneObject> target);

    // Seconds from the timeline's beginning.
    float Time() const { return static_cast<float>(time); }
    float Duration() const;
    float Speed() const { return speed; }
    // 0 holds the timeline at its current time, 1 plays at normal speed. Throws std::invalid_argument for
    // a negative or non-finite value.
    void SetSpeed(float value);
    // From the start of playback until it stops, also while held at speed 0 or at the end.
    bool IsPlaying() const { return playing; }
    bool ReachedEnd() const { return playing && Time() >= Duration(); }

    static void Describe(TypeBuilder<TimelinePlayer>& type);
    // Room in the playing list for `count` more players, as a template holding them loads.
    static void ReserveCopies(std::size_t count);
    // Adds the object memory a player binds to play `asset`: one entry per track.
    static void CountBindingMemory(const Timeline& asset, ObjectMemory::BlockCounts& counts);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class TimelineSystem;

    struct BoundTrack {
        Ref<SceneObject> object;
        Ref<Component> component;      // marker tracks and Method channels
        glm::vec3 baseRotation{0.0f};  // Euler degrees at start, for axes no curve drives
        // The last rotation written, and the angles it was made from.
        glm::vec3 turnedDegrees{0.0f};
        glm::quat turnedRotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool turned = false;
        // Where the last animation of the track left it: the span of its time and the object's local pose
        // right after. Within one held span, an untouched pose is what animating again would leave.
        TimelineTrack::Span leftSpan = TimelineTrack::Span::Within;
        glm::vec3 leftPosition{0.0f};
        glm::quat leftRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 leftScale{1.0f};
    };

    static void Turn(BoundTrack& track, Transform& transform, const glm::vec3& degrees);
    static bool LeftAsIs(const BoundTrack& track, const Transform& transform);
    static void Leave(BoundTrack& track, const Transform& transform, TimelineTrack::Span span);
    void Start();
    void Stop();
    void BindTracks(const Timeline& asset);
    // Called by the TimelineSystem once per frame while playing.
    void Advance(float deltaTime);
    void Fire(const Timeline& asset, const Timeline::Cue& cue);
    void Evaluate(const Timeline& asset);
    // False when a call made from here stopped or restarted playback.
    bool Animate(const TimelineTrack& track, std::size_t index, std::uint64_t startedRun);
    bool Interrupted(std::uint64_t startedRun, const Timeline& asset) const {
        return run != startedRun || playingAsset.Get() != &asset;
    }
    std::string Describing(const Timeline& asset) const;

    Ref<Timeline> timeline;                    // authored
    RecycledVector<TimelineBinding> bindings;  // authored; recycled storage, as the bound tracks
    Ref<Timeline> playingAsset;                // the timeline bound at the last start
    RecycledVector<BoundTrack> bound;          // one per track of playingAsset
    double time = 0.0;                         // seconds
    float speed = 1.0f;
    std::size_t nextCue = 0;  // index in playingAsset's cues of the first marker not yet fired
    std::uint64_t run = 0;    // counts starts and stops, so that a marker that stops or restarts is noticed
    bool playing = false;
};

}  // namespace Engine
