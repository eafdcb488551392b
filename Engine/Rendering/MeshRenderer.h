#pragma once
#include <memory>

#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/PrimitiveMeshes.h"
#include "Engine/Rendering/Renderer.h"

namespace Engine {

// Draws a mesh at its object's transform: one of the built-in primitives (authored), or a mesh that code
// builds and hands over.
class MeshRenderer : public Renderer {
public:
    // The custom mesh when one is set, else the primitive's shared mesh.
    const Engine::Mesh& Mesh() const { return custom ? *custom : PrimitiveMeshes::Get(primitive); }
    PrimitiveType Primitive() const { return primitive; }
    // Drops a custom mesh.
    void SetPrimitive(PrimitiveType value);
    // Throws std::invalid_argument for a null mesh.
    void SetMesh(std::shared_ptr<const Engine::Mesh> mesh);
    bool HasCustomMesh() const { return custom != nullptr; }

    Engine::Bounds LocalBounds() const override { return Mesh().Bounds(); }

    static void Describe(TypeBuilder<MeshRenderer>& type);

private:
    PrimitiveType primitive = PrimitiveType::Box;
    std::shared_ptr<const Engine::Mesh> custom;
};

}  // namespace Engine
