#pragma once
#include <string>

#include "Engine/Cameras/BlendDefinition.h"

namespace Engine {

template <class T>
class TypeBuilder;

// A brain's blend for one pair of virtual cameras, named by their scene objects (exact names); an empty
// name stands for any camera.
struct CustomBlend {
    std::string from;
    std::string to;
    BlendDefinition blend;

    bool Matches(const std::string& fromName, const std::string& toName) const {
        return (from.empty() || from == fromName) && (to.empty() || to == toName);
    }

    static void Describe(TypeBuilder<CustomBlend>& type);
};

}  // namespace Engine
