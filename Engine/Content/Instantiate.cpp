#include "Engine/Content/Instantiate.h"

namespace Engine {

SceneObject& InstantiateRoot(const ContentFile& content, const std::optional<Pose>& pose, Transform* parent) {
    const std::vector<SceneObject*> roots = content.Build(parent, pose);
    if (roots.size() != 1) {
        throw std::logic_error("Instantiate: " + content.File() + " has " + std::to_string(roots.size()) +
                               " root objects; a template has exactly one: put the others under it");
    }
    return *roots.front();
}

}  // namespace Engine
