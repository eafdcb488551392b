/*
 * Derives a renderer's world box from its local one, collects the renderers below an object, and
 * lists the fields of the base class under their content names.
 */
#include "Engine/Rendering/Renderer.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {

// Computed anew on each call, so a moved object needs no update step.
Bounds Renderer::WorldBounds() const {
    return LocalBounds().Transformed(transform().LocalToWorldMatrix());
}

std::vector<Renderer*> Renderer::AllInHierarchy(const SceneObject& root) {
    return root.GetComponentsInChildren<Renderer>(true);
}

void Renderer::AllInHierarchy(const SceneObject& root, std::vector<Renderer*>& into) {
    root.GetComponentsInChildren<Renderer>(into, true);
}

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Name("Engine::Renderer")
        .Field<&Renderer::color>("color")
        .Field<&Renderer::surface>("surface")
        .Field<&Renderer::castsShadow>("castsShadow")
        .Field<&Renderer::sortingLayerName>("sortingLayerName");
}

}  // namespace Engine
