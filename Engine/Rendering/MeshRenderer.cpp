/*
 * Switches between a built-in primitive and a custom mesh, where a null custom pointer means the
 * primitive is drawn.
 */
#include "Engine/Rendering/MeshRenderer.h"

#include <stdexcept>

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

void MeshRenderer::SetPrimitive(PrimitiveType value) {
    primitive = value;
    custom = nullptr;
}

void MeshRenderer::SetMesh(std::shared_ptr<const Engine::Mesh> mesh) {
    if (!mesh)
        throw std::invalid_argument(
            "Engine::MeshRenderer::SetMesh: the mesh is null; use SetPrimitive instead");
    custom = std::move(mesh);
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    // Only the primitive is described as a field; a custom mesh has to be set by code.
    type.Name("Engine::MeshRenderer").Base<Renderer>().Field<&MeshRenderer::primitive>("primitive");
}

}  // namespace Engine
