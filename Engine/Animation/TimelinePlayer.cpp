/*
 * Runs a timeline on scene objects. Starting resolves each track to an object and component,
 * registers the player with the TimelineSystem and applies the pose at time 0; each Advance then
 * fires the markers passed and applies the tracks at the new time. Markers, method channels and
 * activation can run code that stops or restarts this same player, so the loops remember the `run`
 * count they began with and give up once it or the playing asset has changed. The entries in
 * `bound` share their indices with the asset's tracks and also cache the last pose written, to
 * skip needless transform writes.
 */
#include "Engine/Animation/TimelinePlayer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Animation/TimelineSystem.h"
#include "Engine/Animation/TransformWrite.h"
#include "Engine/Content/FieldCodec.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/EulerAngles.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

namespace Engine {
namespace {

// Returns the first component, in the object's own order, that converts to `type`, or null when
// none does.
Component* FindComponent(const SceneObject& object, const TypeInfo& type) {
    for (const auto& component : object.Components()) {
        if (type.fromObject(*component))
            return component.get();
    }
    return nullptr;
}

// The result indexes a glm vector, so the X, Y and Z values of each property group must leave 0, 1
// and 2 when divided by 3.
int Axis(TimelineProperty property) {
    return static_cast<int>(property) % 3;
}

}  // namespace

void TimelinePlayer::Bind(const std::string& track, Ref<SceneObject> target) {
    for (TimelineBinding& binding : bindings) {
        if (binding.track == track) {
            binding.target = std::move(target);
            return;
        }
    }
    bindings.push_back({track, std::move(target)});
}

float TimelinePlayer::Duration() const {
    // While playing, the asset bound at the start counts, since `timeline` may already have been
    // replaced for the next start.
    const Timeline* asset = playing ? playingAsset.Get() : timeline.Get();
    return asset ? asset->Duration() : 0.0f;
}

void TimelinePlayer::SetSpeed(float value) {
    if (!std::isfinite(value) || value < 0.0f) {
        throw std::invalid_argument("TimelinePlayer::SetSpeed: the speed is " + std::to_string(value) +
                                    "; pass 0 to hold, or more to play");
    }
    speed = value;
}

void TimelinePlayer::OnEnable() {
    Start();
}

void TimelinePlayer::OnDisable() {
    Stop();
}

void TimelinePlayer::Start() {
    // Takes a player that is already running out of the system before it is added again, and
    // changes `run` so that a loop further up the call stack notices the restart.
    Stop();
    time = 0.0;
    speed = 1.0f;
    nextCue = 0;
    playingAsset = timeline;
    const Timeline* asset = timeline.Get();
    if (!asset) {
        Log::Error("TimelinePlayer \"" + sceneObject().Name() + "\" has no timeline to play");
        return;
    }
    BindTracks(*asset);
    playing = true;
    Runtime::Current().Service<TimelineSystem>().Add(*this);
    // Comes last because a track applied here may stop the player again, which needs `playing` and
    // the registration to be in place. Markers at time 0 are left to the first Advance.
    Evaluate(*asset);
}

void TimelinePlayer::Stop() {
    // Counted even when nothing is playing, so each start and stop gives a new value for
    // Interrupted to compare.
    ++run;
    if (!playing)
        return;
    playing = false;
    Runtime::Current().Service<TimelineSystem>().Remove(*this);
}

std::string TimelinePlayer::Describing(const Timeline& asset) const {
    return "TimelinePlayer \"" + sceneObject().Name() + "\" of timeline \"" + asset.Name() + "\"";
}

void TimelinePlayer::BindTracks(const Timeline& asset) {
    const auto& tracks = asset.Tracks();
    // Every track gets an entry, bound or not, to keep the indices aligned. Fresh entries also
    // forget the rotations and poses cached by the previous run.
    bound.assign(tracks.size(), BoundTrack{});
    for (const TimelineBinding& binding : bindings) {
        const bool known = std::any_of(tracks.begin(), tracks.end(), [&](const TimelineTrack& track) {
            return track.Name() == binding.track;
        });
        if (!known)
            Log::Error(Describing(asset) + ": binding \"" + binding.track + "\" names no track");
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& track = tracks[i];
        // The first binding of a name wins. Bind keeps names unique, but an authored list may
        // repeat one.
        const auto binding = std::find_if(bindings.begin(), bindings.end(),
                                          [&](const TimelineBinding& b) { return b.track == track.Name(); });
        SceneObject* object = binding == bindings.end() ? nullptr : binding->target.Get();
        if (!object) {
            Log::Error(Describing(asset) + ": track \"" + track.Name() + "\" is bound to no scene object");
            continue;
        }
        BoundTrack& entry = bound[i];
        entry.object = object;
        // The angles are taken once, at the start: several sets of Euler angles describe the same
        // rotation, so reading them back each frame could make the undriven axes jump.
        if (track.DrivesRotation())
            entry.baseRotation = EulerAngles::FromRotation(object->transform().LocalRotation());
        if (const TypeInfo* type = track.ComponentType()) {
            entry.component = FindComponent(*object, *type);
            // The object stays bound, so transform channels of the track still play and only its
            // calls are left out.
            if (!entry.component) {
                Log::Error(Describing(asset) + ": track \"" + track.Name() + "\" needs a " + type->name +
                           " on \"" + object->Name() + "\", which has none");
            }
        }
    }
}

void TimelinePlayer::Advance(float deltaTime) {
    const Timeline* asset = playingAsset.Get();
    if (!playing || !asset || speed == 0.0f)
        return;
    const std::uint64_t startedRun = run;
    const double before = time;
    // Fixed before any marker runs, so a marker that changes the speed to another value above 0
    // affects the next Advance, not this one. At 1.9 s with a step of 0.2 s, speed 1 and a
    // duration of 2 s, the target is 2 s.
    double target =
        std::min(time + static_cast<double>(deltaTime) * speed, static_cast<double>(asset->Duration()));
    const auto& cues = asset->Cues();
    while (nextCue < cues.size() && cues[nextCue].time <= target) {
        const float moment = cues[nextCue].time;
        // Set before the calls so that a marker's method reading Time() sees the marker's own
        // moment instead of the end of the step.
        time = moment;
        // Every marker of one moment fires, whatever the earlier ones did to the speed.
        do {
            // nextCue moves on before the call is made, so a marker that restarts playback has its
            // reset to 0 left intact.
            Fire(*asset, cues[nextCue++]);
            // After a restart, `time` and nextCue belong to the new run and must not be
            // overwritten from here.
            if (Interrupted(startedRun, *asset))
                return;
        } while (nextCue < cues.size() && cues[nextCue].time == moment);
        // Pulls the step back to the marker: going from 0.9 s towards 1.1 s, a marker at 1 s that
        // sets the speed to 0 leaves the time at 1 s, and the tracks are applied there.
        if (speed == 0.0f) {
            target = moment;
            break;
        }
    }
    time = target;
    // At the end of the timeline the target equals the current time, so the tracks are not applied
    // again on each frame.
    if (time != before)
        Evaluate(*asset);
}

void TimelinePlayer::Fire(const Timeline& asset, const Timeline::Cue& cue) {
    Component* component = bound[cue.track].component.Get();
    if (!component)
        return;
    const TimelineTrack& track = asset.Tracks()[cue.track];
    const TimelineTrack::Call& call = track.CallAt(cue.marker);
    try {
        // The component is converted to the class that owns the method before the call. An
        // exception is logged and goes no further, so later markers still fire.
        call.method->call(call.owner->fromObject(*component), track.Markers()[cue.marker].argument);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void TimelinePlayer::Evaluate(const Timeline& asset) {
    const std::uint64_t startedRun = run;
    const float now = Time();
    const float end = asset.Duration();
    const auto& tracks = asset.Tracks();
    const auto& posing = asset.PosingTracks();
    // By index: a call made from here may run hooks.
    for (std::size_t p = 0; p < posing.size(); ++p) {
        const std::uint32_t i = posing[p];
        const TimelineTrack& track = tracks[i];
        if (track.Kind() == TimelineTrackKind::Animation) {
            if (!Animate(track, i, startedRun))
                return;
            continue;
        }
        SceneObject* object = bound[i].object.Get();
        const bool active = track.ActiveAt(now, end);
        // SetActive is called only on a real change, and its hooks may stop or restart this
        // player.
        if (object && object->ActiveSelf() != active) {
            object->SetActive(active);
            if (Interrupted(startedRun, asset))
                return;
        }
    }
}

void TimelinePlayer::Turn(BoundTrack& track, Transform& transform, const glm::vec3& degrees) {
    // A held rotation would be turned from the same angles into the same quaternion every frame.
    if (track.turned && SameBits(degrees, track.turnedDegrees) &&
        SameBits(transform.LocalRotation(), track.turnedRotation))
        return;
    TransformWrite::LocalRotation(transform, EulerAngles::ToRotation(degrees));
    track.turned = true;
    track.turnedDegrees = degrees;
    // Read back from the transform, not taken from the conversion, so the next comparison is with
    // what the transform really holds.
    track.turnedRotation = transform.LocalRotation();
}

// Compares the whole local pose, including parts the track does not drive. A change to one of
// those merely costs another evaluation.
bool TimelinePlayer::LeftAsIs(const BoundTrack& track, const Transform& transform) {
    return SameBits(transform.LocalPosition(), track.leftPosition) &&
           SameBits(transform.LocalRotation(), track.leftRotation) &&
           SameBits(transform.LocalScale(), track.leftScale);
}

void TimelinePlayer::Leave(BoundTrack& track, const Transform& transform, TimelineTrack::Span span) {
    track.leftSpan = span;
    track.leftPosition = transform.LocalPosition();
    track.leftRotation = transform.LocalRotation();
    track.leftScale = transform.LocalScale();
}

bool TimelinePlayer::Animate(const TimelineTrack& track, std::size_t index, std::uint64_t startedRun) {
    SceneObject* object = bound[index].object.Get();
    if (!object)
        return true;
    const float now = Time();
    const auto& channels = track.Channels();
    Transform& transform = object->transform();
    // Past its last keys (or before its first) a track gives the values it gave last frame.
    const TimelineTrack::Span span = track.SpanAt(now);
    // Only a repeat of the same held span can be skipped, since within the keys the curves may
    // give new values each frame. Any outside change to the pose makes the track write its values
    // again.
    if (span != TimelineTrack::Span::Within && span == bound[index].leftSpan &&
        LeftAsIs(bound[index], transform))
        return true;
    // Position and scale start from the current transform, so axes without a curve keep what other
    // code gave them. Rotation starts from the angles taken at the start of playback, so its
    // undriven axes return to those.
    glm::vec3 position = transform.LocalPosition();
    glm::vec3 rotation = bound[index].baseRotation;
    glm::vec3 scale = transform.LocalScale();
    bool moved = false, turned = false, scaled = false, calls = false;
    for (const TimelineChannel& channel : channels) {
        switch (channel.property) {
            case TimelineProperty::PositionX:
            case TimelineProperty::PositionY:
            case TimelineProperty::PositionZ:
                position[Axis(channel.property)] = channel.curve.Evaluate(now);
                moved = true;
                break;
            case TimelineProperty::RotationX:
            case TimelineProperty::RotationY:
            case TimelineProperty::RotationZ:
                rotation[Axis(channel.property)] = channel.curve.Evaluate(now);
                turned = true;
                break;
            case TimelineProperty::ScaleX:
            case TimelineProperty::ScaleY:
            case TimelineProperty::ScaleZ:
                scale[Axis(channel.property)] = channel.curve.Evaluate(now);
                scaled = true;
                break;
            case TimelineProperty::Method:
                calls = true;
                break;
        }
    }
    // A part is written only when some channel drives it, which leaves the others free for other
    // code to move.
    if (moved)
        TransformWrite::LocalPosition(transform, position);
    if (turned)
        Turn(bound[index], transform, rotation);
    if (scaled)
        TransformWrite::LocalScale(transform, scale);
    // A track with method channels does not get here, so its leftSpan stays Within and the skip at
    // the top does not apply: its methods are called at every evaluation, also past the last key.
    if (!calls) {
        Leave(bound[index], transform, span);
        return true;
    }

    // The calls come after the transform writes, so the methods see the object already in this
    // frame's pose.
    const Timeline& asset = *playingAsset.Get();
    for (std::size_t c = 0; c < channels.size(); ++c) {
        // Fetched anew for each channel, because an earlier call may have changed what the
        // reference yields.
        Component* component = bound[index].component.Get();
        if (channels[c].property != TimelineProperty::Method || !component)
            continue;
        const TimelineTrack::Call& call = track.CallAt(c);
        try {
            call.method->call(call.owner->fromObject(*component),
                              CallArgument(channels[c].curve.Evaluate(now)));
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        if (Interrupted(startedRun, asset))
            return false;
    }
    return true;
}

void TimelinePlayer::ReserveCopies(std::size_t count) {
    Runtime::Current().Service<TimelineSystem>().Reserve(count);
}

// Has to agree with the allocation in BindTracks, one BoundTrack per track in a single block; a
// timeline without tracks counts no block.
void TimelinePlayer::CountBindingMemory(const Timeline& asset, ObjectMemory::BlockCounts& counts) {
    if (!asset.Tracks().empty())
        ObjectMemory::Count(counts, asset.Tracks().size() * sizeof(BoundTrack));
}

// Only the authored members are fields; playback state such as the time and speed is set by Start.
// SetSpeed is registered as a method so that it can be found by name.
void TimelinePlayer::Describe(TypeBuilder<TimelinePlayer>& type) {
    type.Name("Engine::TimelinePlayer")
        .Field<&TimelinePlayer::timeline>("timeline")
        .Field<&TimelinePlayer::bindings>("bindings")
        .Method<&TimelinePlayer::SetSpeed>("SetSpeed");
}

}  // namespace Engine
