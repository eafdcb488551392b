#pragma once
#include <string>

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Names the scene object that every track called `track` drives; content form
// {"track": "Door", "target": {"ref": id}}. Marker tracks and Method channels call the first component of
// their track's component class on that object.
struct TimelineBinding {
    std::string track;
    Ref<SceneObject> target;

    static void Describe(TypeBuilder<TimelineBinding>& type);
};

}  // namespace Engine
