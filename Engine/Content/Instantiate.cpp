#include "Engine/Content/Instantiate.h"

#include "Engine/Core/NestedScratch.h"

namespace Engine {

SceneObject& InstantiateRoot(const ContentFile& content, const std::optional<Pose>& pose, Transform* parent) {
    // Kept between calls; a template's hooks may instantiate others while this one is built.
    static NestedScratch<std::vector<SceneObject*>> rootLists;
    const NestedScratch<std::vector<SceneObject*>>::Use scratch(rootLists);
    const std::vector<SceneObject*>& roots = *scratch;
    content.Build(parent, pose, *scratch);
    if (roots.size() != 1) {
        throw std::logic_error("Instantiate: " + content.File() + " has " + std::to_string(roots.size()) +
                               " root objects; a template has exactly one: put the others under it");
    }
    return *roots.front();
}

}  // namespace Engine
