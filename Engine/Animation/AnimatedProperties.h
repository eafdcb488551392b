#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "Engine/Animation/AnimatedProperty.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

// The property kinds clips can animate. The transform's local position, rotation (quaternion and Euler
// angles in degrees) and scale, the scene object's active flag and Engine::Image's colour and fill amount
// are built in; other component kinds add theirs at start-up with Register, e.g.
//   AnimatedProperties::Register({"Engine::Label.color", {"r", "g", "b", "a"},
//                                 &AnimatedProperties::BindComponent<Label>, &ReadColor, &WriteColor});
class AnimatedProperties {
public:
    static constexpr std::size_t MaxChannels = 4;

    // Replaces a registered kind of the same name. Throws std::invalid_argument for an empty name, no
    // channels or more than MaxChannels, or a missing function (a stored one too where it reads as stored).
    static void Register(AnimatedProperty property);
    // nullptr when no kind has the name. The returned address stays valid for the whole process.
    static const AnimatedProperty* Find(std::string_view name);
    // Every registered name, for problem texts.
    static std::string Names();

    // A Bind function for a property of the object's first component of type C.
    template <class C>
    static Object* BindComponent(SceneObject& object) {
        return object.GetComponent<C>();
    }
};

}  // namespace Engine
