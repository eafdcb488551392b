/*
 * Sorts the scene's enabled components into one list per kind by a depth-first walk from each
 * root. Collect() empties the lists and starts the walk over both scenes; Visit() files an
 * object's components, then goes down to its children. The lists hold plain pointers and own
 * nothing, so they are good only while those components live.
 */
#include "Engine/Render/DrawList.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Outline.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Label.h"

namespace Engine {
namespace {

constexpr std::size_t kTypicalItems = 256;

}  // namespace

DrawList::DrawList() {
    meshes.reserve(kTypicalItems);
    outlines.reserve(kTypicalItems);
    particleSystems.reserve(kTypicalItems);
    labels.reserve(kTypicalItems);
}

void DrawList::Collect(Runtime& runtime) {
    meshes.clear();
    outlines.clear();
    particleSystems.clear();
    labels.clear();
    for (const Scene* scene : {&runtime.ActiveScene(), &runtime.KeptScene()}) {
        for (const Transform* root : scene->Roots())
            Visit(*root, false);
    }
}

void DrawList::Visit(const Transform& node, bool underCanvas) {
    const SceneObject& object = node.sceneObject();
    // Returning here skips the whole subtree, not just this object.
    if (!object.ActiveInHierarchy())
        return;
    // Passed by value: once true it stays true for all descendants, while siblings of the canvas
    // are unaffected.
    underCanvas = underCanvas || object.GetComponent<Canvas>() != nullptr;
    for (const auto& component : object.Components()) {
        Component* item = component.get();
        if (!item->Enabled())
            continue;
        if (auto* mesh = dynamic_cast<MeshRenderer*>(item))
            meshes.push_back(mesh);
        else if (auto* outline = dynamic_cast<Outline*>(item))
            outlines.push_back(outline);
        else if (auto* particles = dynamic_cast<ParticleSystem*>(item); particles && !underCanvas)
            particleSystems.push_back(particles);
        else if (auto* label = dynamic_cast<Label*>(item); label && !underCanvas)
            labels.push_back(label);
    }
    for (const Transform* child : node.Children())
        Visit(*child, underCanvas);
}

}  // namespace Engine
