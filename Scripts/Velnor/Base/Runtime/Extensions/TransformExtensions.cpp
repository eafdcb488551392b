/*
 * Writes layers, sorting layers, scale and poses to transforms. Layers go down the hierarchy
 * through a recursion defined here, while sorting layers rely on the engine's component search.
 * The pose setters read from another transform or a stored pose and write only to trans.
 */
#include "Velnor/Base/Extensions/TransformExtensions.h"

#include "Engine/Rendering/Renderer.h"

#include "Engine/Core/SceneObject.h"

namespace Velnor::Base::Runtime::Extensions {

namespace {

void SetLayerDepthFirst(const Engine::Transform& trans, int layer) {
    trans.sceneObject().SetLayer(layer);
    for (const Engine::Transform* child : trans.Children())
        SetLayerDepthFirst(*child, layer);
}

}  // namespace

void TransformExtensions::SetLayerRecursive(const Engine::Ref<Engine::Transform>& trans, int layer) {
    SetLayerDepthFirst(*trans, layer);
}

void TransformExtensions::SetSortingLayerRecursive(const Engine::Ref<Engine::Transform>& trans,
                                                   const std::string& name) {
    // The false argument is what leaves renderers on inactive objects out of the search.
    for (Engine::Renderer* renderer : trans->sceneObject().GetComponentsInChildren<Engine::Renderer>(false))
        renderer->SetSortingLayerName(name);
}

void TransformExtensions::SetLocalScaleX(const Engine::Ref<Engine::Transform>& trans, float localscaleX) {
    Engine::Transform& transform = *trans;
    // scale may refer to the transform's own storage, but the new vector is complete before
    // SetLocalScale runs.
    const glm::vec3& scale = transform.LocalScale();
    transform.SetLocalScale({localscaleX, scale.y, scale.z});
}

void TransformExtensions::SetPositionAndRotation(const Engine::Ref<Engine::Transform>& trans,
                                                 const Engine::Ref<Engine::Transform>& other) {
    // Both references are resolved before anything is written, so a none other throws with trans
    // unchanged.
    Engine::Transform& transform = *trans;
    const Engine::Transform& source = *other;
    transform.SetPositionAndRotation(source.Position(), source.Rotation());
}

// No conversion between spaces takes place: under an unrotated, unscaled parent at x 10, an other
// at world x 12 puts trans at local x 12, which is world x 22.
void TransformExtensions::SetLocalPositionAndRotation(const Engine::Ref<Engine::Transform>& trans,
                                                      const Engine::Ref<Engine::Transform>& other) {
    Engine::Transform& transform = *trans;
    const Engine::Transform& source = *other;
    // If other is a descendant of trans, this write moves it too, but its world rotation, read
    // next, does not depend on position.
    transform.SetLocalPosition(source.Position());
    transform.SetLocalRotation(source.Rotation());
}

void TransformExtensions::SetPositionAndRotation(const Engine::Ref<Engine::Transform>& trans,
                                                 const Velnor::Base::Values::PositionAndRotation& posRot) {
    trans->SetPositionAndRotation(posRot.position, posRot.rotation);
}

}  // namespace Velnor::Base::Runtime::Extensions
