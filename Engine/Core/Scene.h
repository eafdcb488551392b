#pragma once
#include <string>

#include "Engine/Core/RecycledAllocator.h"

namespace Engine {

class Transform;

// Roots of a scene, children of a transform: kept in recycled storage, as they come and go with objects.
using TransformList = RecycledVector<Transform*>;

// A named set of root objects. The Runtime keeps the active scene and one scene of objects kept across
// scene loads.
class Scene {
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    const std::string& Name() const { return name; }
    // While roots are destroyed together (a scene unloading, the frame's destroy list), the destroyed ones
    // keep their entries until the last is gone, so the others keep their places; check IsAlive() there.
    const TransformList& Roots() const { return roots; }

private:
    friend class Runtime;
    friend class Transform;
    std::string name;
    TransformList roots;
};

}  // namespace Engine
