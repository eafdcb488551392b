/*
 * Evaluates a colour gradient at a time and reads one from content. Colour and alpha are sampled
 * independently through one shared template, which finds the last key reached and blends towards
 * the next. That search needs the keys sorted by time; SetKeys establishes the order, and the
 * content reader goes through it as well. The reader fills a separate Gradient and assigns it to
 * the caller's value as its last step, so an exception on the way leaves that value as it was.
 */
#include "Engine/Animation/Gradient.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "Engine/Content/ContentNode.h"
#include "Engine/Content/FieldCodec.h"
#include "Engine/Content/FieldShape.h"

namespace Engine {

namespace {

// The index of the last key whose time is not later than `time`, or -1 when every key is later.
template <class Key>
std::ptrdiff_t LastKeyAtOrBefore(const std::vector<Key>& keys, float time) {
    // upper_bound finds the first key later than `time`, so of several keys at one time the last
    // is chosen: times 0, 0.5, 0.5, 1 sampled at 0.5 give position 3, hence index 2.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Key& key) { return t < key.time; });
    return (after - keys.begin()) - 1;
}

template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value none, Read read) {
    if (keys.empty())
        return none;
    const std::ptrdiff_t before = LastKeyAtOrBefore(keys, time);
    if (before < 0)
        return read(keys.front());
    const auto index = static_cast<std::size_t>(before);
    // The size test also guards the access to index + 1 below.
    if (index + 1 == keys.size() || mode == GradientMode::Fixed)
        return read(keys[index]);
    const Key& from = keys[index];
    const Key& to = keys[index + 1];
    // With sorted keys the divisor is above zero, because `to` is later than `time` and `from` is
    // not. Keys at 0.2 and 0.6 sampled at 0.3 give 0.1 / 0.4, a share of 0.25.
    const float share = (time - from.time) / (to.time - from.time);
    return glm::mix(read(from), read(to), share);
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stability matters for a hard step made of two keys at one time: the first ends the blend
    // before the step and the second starts the blend after it.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Walks the members present in the node instead of the known names, so a misspelt optional member
// fails rather than silently leaving its default in place.
void CheckMembers(const ContentNode& node, std::initializer_list<const char*> known, const char* what) {
    node.ExpectObject();
    for (const auto& item : node.Json().items()) {
        const std::string& name = item.key();
        const bool isKnown =
            std::any_of(known.begin(), known.end(), [&](const char* k) { return name == k; });
        if (!isKnown)
            node.Member(name).Fail("unknown field \"" + name + "\" of " + what);
    }
}

}  // namespace

Gradient::Gradient()
    : colorKeys{{glm::vec3(1.0f), 0.0f}, {glm::vec3(1.0f), 1.0f}}, alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

glm::vec4 Gradient::Evaluate(float time) const {
    const glm::vec3 color =
        Sample(colorKeys, time, mode, glm::vec3(1.0f), [](const GradientColorKey& key) { return key.color; });
    const float alpha =
        Sample(alphaKeys, time, mode, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; });
    return glm::vec4(color, alpha);
}

void Gradient::SetKeys(std::vector<GradientColorKey> newColorKeys,
                       std::vector<GradientAlphaKey> newAlphaKeys) {
    colorKeys = std::move(newColorKeys);
    alphaKeys = std::move(newAlphaKeys);
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
}

void FieldCodec<Gradient, void>::Read(const ContentNode& node, Gradient& value, ContentReader& reader) {
    CheckMembers(node, {"mode", "colorKeys", "alphaKeys"}, "a gradient");
    Gradient read;
    if (node.Has("mode")) {
        GradientMode mode = GradientMode::Blend;
        FieldCodec<GradientMode>::Read(node.Member("mode"), mode, reader);
        read.SetMode(mode);
    }
    // Starting from the defaults means that content with only colour keys still gets the two
    // opaque alpha keys.
    std::vector<GradientColorKey> colorKeys = read.ColorKeys();
    std::vector<GradientAlphaKey> alphaKeys = read.AlphaKeys();
    if (node.Has("colorKeys")) {
        const ContentNode list = node.Member("colorKeys");
        // A list that is present but empty clears the default keys, unlike an absent one, and the
        // channel then samples as its keyless fallback.
        colorKeys.assign(list.Size(), GradientColorKey{});
        for (std::size_t i = 0; i < colorKeys.size(); ++i) {
            const ContentNode key = list.At(i);
            CheckMembers(key, {"color", "time"}, "a gradient colour key");
            colorKeys[i].color = glm::vec3(ReadColor(key.Member("color")));
            colorKeys[i].time = key.Member("time").ReadFloat();
        }
    }
    if (node.Has("alphaKeys")) {
        const ContentNode list = node.Member("alphaKeys");
        alphaKeys.assign(list.Size(), GradientAlphaKey{});
        for (std::size_t i = 0; i < alphaKeys.size(); ++i) {
            const ContentNode key = list.At(i);
            CheckMembers(key, {"alpha", "time"}, "a gradient alpha key");
            alphaKeys[i].alpha = key.Member("alpha").ReadFloat();
            alphaKeys[i].time = key.Member("time").ReadFloat();
        }
    }
    read.SetKeys(std::move(colorKeys), std::move(alphaKeys));
    value = std::move(read);
}

}  // namespace Engine

namespace Engine {

const FieldShape& FieldCodec<Gradient, void>::Shape() {
    static const FieldShape shape{FieldShape::Kind::Custom, nullptr, nullptr, 0, "gradient"};
    return shape;
}

}  // namespace Engine
