#pragma once
#include <string>
#include <vector>

#include "Engine/Animation/AnimationEvent.h"
#include "Engine/Animation/ClipCurve.h"

namespace Engine {

template <class T>
class TypeBuilder;

// A named piece of animation inside an AnimatorController: float curves on properties of the animator's
// object and its descendants, and method calls at given times.
struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds; 0 takes the latest key or event time
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;

    // The authored length, else the latest key or event time; never negative.
    float Duration() const;

    static void Describe(TypeBuilder<AnimationClip>& type);
};

}  // namespace Engine
