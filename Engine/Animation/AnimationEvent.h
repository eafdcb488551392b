#pragma once
#include <cstdint>
#include <string>

namespace Engine {

template <class T>
class TypeBuilder;

// A call a clip makes when its playback passes `time`: the method `method`, registered for content, of
// every component on the object at `path` (as in ClipCurve) whose class has it. The method receives the
// argument field that matches its parameter type, or nothing.
struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string method;
    std::string path;
    bool boolArgument = false;
    std::int32_t intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;

    static void Describe(TypeBuilder<AnimationEvent>& type);
};

}  // namespace Engine
