#pragma once
#include <string>
#include <vector>

namespace Engine {

class Transform;

// A named set of root objects. The Runtime keeps the active scene and one scene of objects kept across
// scene loads.
class Scene {
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    const std::string& Name() const { return name; }
    // While roots are destroyed together (a scene unloading, the frame's destroy list), the destroyed ones
    // keep their entries until the last is gone, so the others keep their places; check IsAlive() there.
    const std::vector<Transform*>& Roots() const { return roots; }

private:
    friend class Runtime;
    friend class Transform;
    std::string name;
    std::vector<Transform*> roots;
};

}  // namespace Engine
