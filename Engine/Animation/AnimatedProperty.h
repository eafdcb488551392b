#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;
class SceneObject;

// One animatable property kind, such as a transform's local position or an image's colour: how to find
// what it lives on from a scene object, and how to read and write its float channels (at most
// AnimatedProperties::MaxChannels). Clips name it as "property" and one of its channels.
struct AnimatedProperty {
    using Bind = Object* (*)(SceneObject& object);  // the object or component animated, or nullptr
    using Read = void (*)(Object& target, float* values);
    using Write = void (*)(Object& target, const float* values);
    using Stored = void (*)(const Object& target, float* values);

    std::string name;                   // "localPosition", "Engine::Image.color", ...
    std::vector<std::string> channels;  // {"x", "y", "z"}; a single empty name for a scalar
    Bind bind = nullptr;
    Read read = nullptr;
    Write write = nullptr;
    // Optional: the property as it is stored, read cheaply (at most four floats; a rotation's quaternion).
    // With it, an animator skips writing the values it wrote last while the stored form is unchanged.
    Stored stored = nullptr;
    // The stored form is what `read` gives, channel for channel, so that it stands in for a read.
    bool readsStored = false;

    // The index of the channel, or -1. A scalar's channel is "".
    int ChannelIndex(std::string_view channel) const {
        for (std::size_t i = 0; i < channels.size(); ++i) {
            if (channels[i] == channel)
                return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace Engine
