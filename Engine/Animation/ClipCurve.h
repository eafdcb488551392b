#pragma once
#include <string>

#include "Engine/Animation/Curve.h"

namespace Engine {

template <class T>
class TypeBuilder;

// One animated float of a clip: a channel of a property on the object at `path` below the animator's
// object ("" is the animator's own object, "Model/Lid" a descendant, as Transform::Find reads it).
struct ClipCurve {
    std::string path;
    std::string property;  // an AnimatedProperties name: "localPosition", "Engine::Image.color", ...
    std::string channel;   // "x", "r", ...; "" for a scalar property such as "active"
    Curve curve;

    static void Describe(TypeBuilder<ClipCurve>& type);
};

}  // namespace Engine
