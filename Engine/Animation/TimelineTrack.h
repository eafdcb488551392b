#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Animation/Curve.h"
#include "Engine/Content/TypeInfo.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class TimelineTrackKind { Activation, Animation, Marker };

// A span of an activation track, in seconds: the bound object is active from `start` up to `end`.
struct TimelineClip {
    float start = 0.0f;
    float end = 0.0f;

    static void Describe(TypeBuilder<TimelineClip>& type);
};

// A moment of a marker track: calls `method` of the track's component with `argument`.
struct TimelineMarker {
    float time = 0.0f;  // seconds
    std::string method;
    CallArgument argument;
};

// What one curve of an animation track drives: a local transform value of the bound object (rotation as
// Euler angles in degrees), or a float setter method of the track's component.
enum class TimelineProperty : std::uint8_t {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Method,
};

struct TimelineChannel {
    TimelineProperty property = TimelineProperty::PositionX;
    std::string method;  // only for TimelineProperty::Method
    Curve curve;         // value over the timeline's time
};

// One track of a Timeline: a name that a player binds to a scene object, and what it does to that object.
// Tracks are immutable once made; the factories check their input and resolve the methods to call.
class TimelineTrack {
public:
    // The methods a marker or a Method channel calls, found in the type registry.
    struct Call {
        const MethodInfo* method = nullptr;
        const TypeInfo* owner = nullptr;  // the class that declares the method
    };

    // An activation track without clips: its object is inactive throughout.
    TimelineTrack() = default;

    // The factories throw std::invalid_argument with the problem text of the first bad clip, channel or
    // marker.
    static TimelineTrack ActivationTrack(std::string name, std::vector<TimelineClip> clips);
    // `component` is the class whose float setters Method channels call; it may be null without them.
    static TimelineTrack AnimationTrack(std::string name, std::vector<TimelineChannel> channels,
                                        const TypeInfo* component = nullptr);
    // Markers are kept in time order; markers at one time keep their given order.
    static TimelineTrack MarkerTrack(std::string name, const TypeInfo& component,
                                     std::vector<TimelineMarker> markers);

    // What is wrong with one item, or an empty text when it is good.
    static std::string ClipProblem(const TimelineClip& clip);
    static std::string ChannelProblem(const TypeInfo* component, const TimelineChannel& channel);
    static std::string MarkerProblem(const TypeInfo& component, const TimelineMarker& marker);
    // The content name of a transform property ("position.x", ...); "method" for Method.
    static const char* PropertyName(TimelineProperty property);

    TimelineTrackKind Kind() const { return kind; }
    const std::string& Name() const { return name; }
    // The component class that marker and Method channel calls go to; null for the others.
    const TypeInfo* ComponentType() const { return component; }
    const std::vector<TimelineClip>& Clips() const { return clips; }
    const std::vector<TimelineChannel>& Channels() const { return channels; }
    const std::vector<TimelineMarker>& Markers() const { return markers; }
    // One per marker of a marker track, one per channel of an animation track (empty for transform ones).
    const Call& CallAt(std::size_t index) const { return calls[index]; }
    bool DrivesRotation() const { return drivesRotation; }
    // Where an animation track's curves all give the values of one end of their keys, so that evaluating
    // them again at another time there gives what they gave before: Before, Within (they may change) or
    // After. A track with Method channels, which are called every frame, is always Within.
    enum class Span : std::uint8_t { Before, Within, After };
    Span SpanAt(float time) const {
        if (callsMethods)
            return Span::Within;
        if (time <= firstChange)
            return Span::Before;
        return time >= lastChange && time > lastStart ? Span::After : Span::Within;
    }

    // Clips cover [start, end); a clip that ends where the timeline ends also covers that end, so the held
    // last frame shows what was playing.
    bool ActiveAt(float time, float duration) const;
    // The latest clip end, key or marker time; 0 for an empty track.
    float EndTime() const;

private:
    TimelineTrackKind kind = TimelineTrackKind::Activation;
    std::string name;
    const TypeInfo* component = nullptr;
    std::vector<TimelineClip> clips;
    std::vector<TimelineClip> spans;  // the clips merged where they overlap or touch, by start
    std::vector<TimelineChannel> channels;
    std::vector<TimelineMarker> markers;
    std::vector<Call> calls;
    bool drivesRotation = false;
    bool callsMethods = false;
    // Over the curves of more than one key: the earliest first key, the latest last key and the latest
    // first key (a curve whose keys share one time jumps there from its first value to its last).
    float firstChange = std::numeric_limits<float>::infinity();
    float lastChange = -std::numeric_limits<float>::infinity();
    float lastStart = -std::numeric_limits<float>::infinity();
};

class ContentNode;
class ContentReader;
struct FieldShape;
template <class T, class Enable>
struct FieldCodec;

// Content form: {"name": "Door", "activation": [{"start": 0, "end": 1.5}, ...]}, or
// {"name": "Box", "component": "Engine::Image", "animation": [{"property": "position.y", "curve": {...}},
// {"method": "SetFillAmount", "curve": {...}}]}, or
// {"name": "Director", "component": "Game::Director", "markers": [{"time": 1, "method": "Go", "argument":
// 2}]}.
template <>
struct FieldCodec<TimelineTrack, void> {
    // The schema writer's "timelineTrack" form.
    static const FieldShape& Shape();
    static void Read(const ContentNode& node, TimelineTrack& value, ContentReader& reader);
};

}  // namespace Engine
