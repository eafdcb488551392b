/*
 * Builds timeline tracks, from code or from content, and answers when an activation track is
 * active. Content enters through the codec's Read, which picks one of three track kinds, reads its
 * items and hands them to the matching factory. The problem checks are shared: the readers run
 * them to fail at the faulty item's node, and the factories run them again to throw for callers in
 * code. The factories also work out sorted spans, resolved method calls and curve time bounds
 * once, so that later queries need not repeat that work.
 */
#include "Engine/Animation/TimelineTrack.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Content/ContentNode.h"
#include "Engine/Content/FieldCodec.h"
#include "Engine/Content/FieldShape.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"

namespace Engine {
namespace {

// The names content may give as a channel's "property". Method is left out, so "property":
// "method" is refused and a method call has to use its own member.
constexpr TimelineProperty kTransformProperties[] = {
    TimelineProperty::PositionX, TimelineProperty::PositionY, TimelineProperty::PositionZ,
    TimelineProperty::RotationX, TimelineProperty::RotationY, TimelineProperty::RotationZ,
    TimelineProperty::ScaleX,    TimelineProperty::ScaleY,    TimelineProperty::ScaleZ,
};

// The finite test is there for infinity, which would pass the comparison; NaN fails either way.
bool ValidTime(float seconds) {
    return std::isfinite(seconds) && seconds >= 0.0f;
}

// Holds only while the alternatives of CallArgument stand in the same order as the enumerators of
// ArgumentKind, so a new kind has to take the same place in both.
ArgumentKind KindOf(const CallArgument& argument) {
    return static_cast<ArgumentKind>(argument.index());
}

// Each text carries its own article because the problem messages set it straight after "takes" or
// "got".
const char* ArgumentName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None:
            return "no argument";
        case ArgumentKind::Bool:
            return "a bool";
        case ArgumentKind::Int:
            return "an integer";
        case ArgumentKind::Float:
            return "a float";
        case ArgumentKind::String:
            return "a string";
    }
    return "";
}

// Turns the text of a problem check into the factories' exception; an empty text means the item
// passed.
void ThrowIf(const std::string& problem) {
    if (!problem.empty())
        throw std::invalid_argument(problem);
}

void CheckName(const std::string& name) {
    if (name.empty())
        throw std::invalid_argument(
            "a timeline track has no name; name it: a timeline player binds its tracks by name");
}

// Refuses members outside the list, so that a misspelt optional member, such as "argumnt" in a
// marker, fails at its own node instead of being ignored.
void ExpectOnly(const ContentNode& node, std::initializer_list<std::string_view> members, const char* what) {
    node.ExpectObject();
    for (const auto& [key, value] : node.Json().items()) {
        (void)value;
        if (std::find(members.begin(), members.end(), key) == members.end())
            node.Member(key).Fail("unknown member \"" + key + "\" of " + what);
    }
}

// A missing argument gives a default CallArgument, and MarkerProblem decides later whether the
// method can do without one. A given argument is read as the kind the method declares, not as the
// kind its content value looks like.
CallArgument ReadArgument(const ContentNode& marker, float time, const MethodInfo& method) {
    if (!marker.Has("argument"))
        return {};
    const ContentNode argument = marker.Member("argument");
    if (method.argument == ArgumentKind::None)
        argument.Fail(fmt::format("marker at {} s: method \"{}\" takes no argument", time, method.name));
    return ReadCallArgument(argument, method.argument);
}

// Compares with the texts of PropertyName, so those texts are what content has to spell exactly.
TimelineProperty ReadProperty(const ContentNode& node) {
    const std::string text = node.ReadString();
    std::string known;
    for (TimelineProperty property : kTransformProperties) {
        if (text == TimelineTrack::PropertyName(property))
            return property;
        // Joins the names with commas while searching; when no name matched, the loop has passed
        // them all and the message can list every choice.
        known += (known.empty() ? "" : ", ") + std::string(TimelineTrack::PropertyName(property));
    }
    node.Fail("unknown property \"" + text + "\" (one of " + known + ")");
}

// ActivationTrack checks the clips again, but only here can a problem be tied to its content: a
// bad third clip fails at node.At(2).
std::vector<TimelineClip> ReadClips(const ContentNode& node, ContentReader& reader) {
    std::vector<TimelineClip> clips;
    FieldCodec<std::vector<TimelineClip>>::Read(node, clips, reader);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (const std::string problem = TimelineTrack::ClipProblem(clips[i]); !problem.empty())
            node.At(i).Fail(problem);
    }
    return clips;
}

// The component may be null here; ChannelProblem refuses that only for a channel that calls a
// method.
std::vector<TimelineChannel> ReadChannels(const ContentNode& node, const TypeInfo* component,
                                          ContentReader& reader) {
    std::vector<TimelineChannel> channels(node.Size());
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const ContentNode item = node.At(i);
        ExpectOnly(item, {"property", "method", "curve"}, "an animation channel");
        TimelineChannel& channel = channels[i];
        // Equal answers mean that both members or neither were given. Past this test the else
        // branch below can rely on "method" being present.
        if (item.Has("property") == item.Has("method"))
            item.Fail("an animation channel has exactly one of \"property\" and \"method\"");
        if (item.Has("property")) {
            channel.property = ReadProperty(item.Member("property"));
        } else {
            channel.property = TimelineProperty::Method;
            channel.method = item.Member("method").ReadString();
        }
        FieldCodec<Curve, void>::Read(item.Member("curve"), channel.curve, reader);
        if (const std::string problem = TimelineTrack::ChannelProblem(component, channel); !problem.empty())
            item.Fail(problem);
    }
    return channels;
}

std::vector<TimelineMarker> ReadMarkers(const ContentNode& node, const TypeInfo& component) {
    std::vector<TimelineMarker> markers(node.Size());
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const ContentNode item = node.At(i);
        ExpectOnly(item, {"time", "method", "argument"}, "a marker");
        TimelineMarker& marker = markers[i];
        marker.time = item.Member("time").ReadFloat();
        marker.method = item.Member("method").ReadString();
        // An unknown method leaves the argument at its default, as there is no declared kind to
        // read it by; MarkerProblem then refuses the marker.
        if (const MethodInfo* method = component.FindMethod(marker.method, nullptr))
            marker.argument = ReadArgument(item, marker.time, *method);
        if (const std::string problem = TimelineTrack::MarkerProblem(component, marker); !problem.empty())
            item.Fail(problem);
    }
    return markers;
}

}  // namespace

// The field names are the keys that content writes, as in {"start": 0, "end": 1.5}; renaming one
// changes the content form.
void TimelineClip::Describe(TypeBuilder<TimelineClip>& type) {
    type.Name("Engine::TimelineClip").Field<&TimelineClip::start>("start").Field<&TimelineClip::end>("end");
}

// ReadProperty matches content against these texts, so changing one changes which content loads. A
// value outside the enumerators gives an empty text.
const char* TimelineTrack::PropertyName(TimelineProperty property) {
    switch (property) {
        case TimelineProperty::PositionX:
            return "position.x";
        case TimelineProperty::PositionY:
            return "position.y";
        case TimelineProperty::PositionZ:
            return "position.z";
        case TimelineProperty::RotationX:
            return "rotation.x";
        case TimelineProperty::RotationY:
            return "rotation.y";
        case TimelineProperty::RotationZ:
            return "rotation.z";
        case TimelineProperty::ScaleX:
            return "scale.x";
        case TimelineProperty::ScaleY:
            return "scale.y";
        case TimelineProperty::ScaleZ:
            return "scale.z";
        case TimelineProperty::Method:
            return "method";
    }
    return "";
}

// Start may equal end, so a clip without length is accepted. A clip from 2 s to 1 s fails on the
// last comparison, and an infinite end is refused too.
std::string TimelineTrack::ClipProblem(const TimelineClip& clip) {
    if (!ValidTime(clip.start) || !std::isfinite(clip.end) || clip.end < clip.start)
        return fmt::format("a clip needs 0 <= start <= end, got start {} s and end {} s", clip.start,
                           clip.end);
    return {};
}

// A curve without keys skips the time check, as it has no first key to judge. The later checks
// build on each other: the component is tested before a method is looked up in it, and the method
// before its argument kind is read. A transform channel is done after the time check and needs no
// component.
std::string TimelineTrack::ChannelProblem(const TypeInfo* component, const TimelineChannel& channel) {
    if (channel.curve.KeyCount() > 0 && !ValidTime(channel.curve.StartTime()))
        return fmt::format("a curve's keys start at {} s, before the timeline's beginning",
                           channel.curve.StartTime());
    if (channel.property != TimelineProperty::Method)
        return {};
    if (!component)
        return "a channel calling \"" + channel.method + "\" needs the track's \"component\"";
    const MethodInfo* method = component->FindMethod(channel.method, nullptr);
    if (!method)
        return component->name + " has no method \"" + channel.method + "\" that content can call";
    if (method->argument != ArgumentKind::Float) {
        return "method \"" + channel.method + "\" of " + component->name + " takes " +
               ArgumentName(method->argument) + ", not the float a curve gives";
    }
    return {};
}

// The argument kind has to match exactly: an integer held for a method that takes a float is
// refused, not converted.
std::string TimelineTrack::MarkerProblem(const TypeInfo& component, const TimelineMarker& marker) {
    const std::string at = fmt::format("marker at {} s: ", marker.time);
    if (!ValidTime(marker.time))
        return at + "a marker's time must be 0 or later";
    const MethodInfo* method = component.FindMethod(marker.method, nullptr);
    if (!method)
        return at + component.name + " has no method \"" + marker.method + "\" that content can call";
    if (KindOf(marker.argument) != method->argument) {
        return at + "method \"" + marker.method + "\" takes " + ArgumentName(method->argument) + ", got " +
               ArgumentName(KindOf(marker.argument));
    }
    return {};
}

// Keeps two lists: the clips in their given order, for Clips and EndTime, and a sorted, merged
// copy in spans, which ActiveAt searches.
TimelineTrack TimelineTrack::ActivationTrack(std::string name, std::vector<TimelineClip> clips) {
    CheckName(name);
    for (const TimelineClip& clip : clips)
        ThrowIf(ClipProblem(clip));
    TimelineTrack track;
    track.kind = TimelineTrackKind::Activation;
    track.name = std::move(name);
    track.spans = clips;
    std::sort(track.spans.begin(), track.spans.end(),
              [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
    // Overlapping and touching clips merge, so that one binary search answers ActiveAt.
    std::size_t merged = 0;
    for (std::size_t i = 1; i < track.spans.size(); ++i) {
        // Compares with the last span kept, which works because the starts are sorted. Clips 0-1,
        // 1-2 and 3-4 give 0-2 and 3-4: the second touches the first and extends it, the third
        // starts past 2 and opens a new span. The max keeps the longer end when a clip lies inside
        // the span.
        if (track.spans[i].start <= track.spans[merged].end) {
            track.spans[merged].end = std::max(track.spans[merged].end, track.spans[i].end);
        } else {
            track.spans[++merged] = track.spans[i];
        }
    }
    // The index of the last span kept is one less than the count. Without clips no span is kept,
    // and a plain + 1 would add a default span from 0 to 0.
    track.spans.resize(track.spans.empty() ? 0 : merged + 1);
    track.clips = std::move(clips);
    return track;
}

TimelineTrack TimelineTrack::AnimationTrack(std::string name, std::vector<TimelineChannel> channels,
                                            const TypeInfo* component) {
    CheckName(name);
    TimelineTrack track;
    track.kind = TimelineTrackKind::Animation;
    track.name = std::move(name);
    track.component = component;
    for (const TimelineChannel& channel : channels) {
        // Has to come before the lookup below: it refuses a Method channel without a component,
        // whose null pointer would be dereferenced there.
        ThrowIf(ChannelProblem(component, channel));
        Call call;
        if (channel.property == TimelineProperty::Method)
            call.method = component->FindMethod(channel.method, &call.owner);
        // Transform channels push an empty call too, so that CallAt takes the same index as the
        // channel.
        track.calls.push_back(call);
        track.drivesRotation = track.drivesRotation || channel.property == TimelineProperty::RotationX ||
                               channel.property == TimelineProperty::RotationY ||
                               channel.property == TimelineProperty::RotationZ;
        track.callsMethods = track.callsMethods || channel.property == TimelineProperty::Method;
        // A curve of fewer than two keys has nothing to change between, so it leaves the bounds
        // alone. Curves with keys over 1-3 s and 2-5 s give firstChange 1, lastChange 5 and
        // lastStart 2. If no curve counts, firstChange stays infinite and SpanAt gives Before for
        // every finite time, unless the track calls methods.
        if (channel.curve.KeyCount() > 1) {
            track.firstChange = std::min(track.firstChange, channel.curve.StartTime());
            track.lastChange = std::max(track.lastChange, channel.curve.EndTime());
            track.lastStart = std::max(track.lastStart, channel.curve.StartTime());
        }
    }
    track.channels = std::move(channels);
    return track;
}

// The track keeps the address of the component's TypeInfo, which therefore has to outlive it.
TimelineTrack TimelineTrack::MarkerTrack(std::string name, const TypeInfo& component,
                                         std::vector<TimelineMarker> markers) {
    CheckName(name);
    if (component.kind != TypeKind::Component)
        throw std::invalid_argument("a marker track calls a component, and " + component.name +
                                    " is not one; give the track a component type");
    for (const TimelineMarker& marker : markers)
        ThrowIf(MarkerProblem(component, marker));
    // Sorting comes before the calls are resolved, so that the call at an index belongs to the
    // marker at that index in the final order.
    std::stable_sort(markers.begin(), markers.end(),
                     [](const TimelineMarker& a, const TimelineMarker& b) { return a.time < b.time; });
    TimelineTrack track;
    track.kind = TimelineTrackKind::Marker;
    track.name = std::move(name);
    track.component = &component;
    for (const TimelineMarker& marker : markers) {
        Call call;
        // MarkerProblem has already found this method by the same name; this second lookup also
        // fetches the class that declares it.
        call.method = component.FindMethod(marker.method, &call.owner);
        track.calls.push_back(call);
    }
    track.markers = std::move(markers);
    return track;
}

// Finds the last span that starts at or before the time. Merged spans never overlap, so no earlier
// span can cover the time and one comparison with this span's end settles it.
bool TimelineTrack::ActiveAt(float time, float duration) const {
    const auto after = std::upper_bound(spans.begin(), spans.end(), time,
                                        [](float t, const TimelineClip& span) { return t < span.start; });
    if (after == spans.begin())
        return false;
    const TimelineClip& span = *std::prev(after);
    // With a span 0-1.5 and a duration of 1.5, time 1.5 is active through the second half; with a
    // duration of 3 the same time is inactive, as the span's end is excluded.
    return time < span.end || (span.end >= duration && time >= duration);
}

// A factory fills only the list of its own kind, so the other two loops add nothing.
float TimelineTrack::EndTime() const {
    float end = 0.0f;
    for (const TimelineClip& clip : clips)
        end = std::max(end, clip.end);
    for (const TimelineChannel& channel : channels)
        end = std::max(end, channel.curve.EndTime());
    for (const TimelineMarker& marker : markers)
        end = std::max(end, marker.time);
    return end;
}

// Checks the track's own members first, then reads its items. The value is assigned only from a
// track that a factory has finished, never filled in piece by piece.
void FieldCodec<TimelineTrack, void>::Read(const ContentNode& node, TimelineTrack& value,
                                           ContentReader& reader) {
    ExpectOnly(node, {"name", "component", "activation", "animation", "markers"}, "a timeline track");
    const std::string name = node.Member("name").ReadString();
    // Tested here although the factories test it too, so that the failure points at the "name"
    // member.
    if (name.empty())
        node.Member("name").Fail("a timeline track needs a name to be bound by");
    // Counts the kinds present, so that a track with none and a track with several are refused by
    // one test.
    const int kinds = int(node.Has("activation")) + int(node.Has("animation")) + int(node.Has("markers"));
    if (kinds != 1)
        node.Fail("a timeline track has exactly one of \"activation\", \"animation\" and \"markers\"");

    // Resolved before the items, because the channel and marker readers look their methods up in
    // it. It may stay null for an animation track that has only transform channels.
    const TypeInfo* component = nullptr;
    if (node.Has("component")) {
        const ContentNode componentNode = node.Member("component");
        const std::string typeName = componentNode.ReadString();
        component = TypeRegistry::Find(typeName);
        if (!component || component->kind != TypeKind::Component)
            componentNode.Fail("unknown component type \"" + typeName + "\"");
        if (node.Has("activation"))
            componentNode.Fail("an activation track drives its object, not a component");
    }

    if (node.Has("activation")) {
        value = TimelineTrack::ActivationTrack(name, ReadClips(node.Member("activation"), reader));
    } else if (node.Has("animation")) {
        value = TimelineTrack::AnimationTrack(name, ReadChannels(node.Member("animation"), component, reader),
                                              component);
    } else {
        if (!component)
            node.Fail("a marker track needs the \"component\" whose methods its markers call");
        value = TimelineTrack::MarkerTrack(name, *component, ReadMarkers(node.Member("markers"), *component));
    }
}

}  // namespace Engine

namespace Engine {

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const FieldShape& FieldCodec<TimelineTrack, void>::Shape() {
    static const FieldShape shape{FieldShape::Kind::Custom, nullptr, nullptr, 0, "timelineTrack"};
    return shape;
}

}  // namespace Engine
