#pragma once
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Rendering/Bounds.h"
#include "Engine/Rendering/Surface.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Base of everything that draws an object: its material (an RGBA colour and a surface) and the box its
// drawing occupies. The window's renderer draws the ones that are enabled on active objects.
class Renderer : public Component {
public:
    const glm::vec4& Color() const { return color; }
    void SetColor(const glm::vec4& value) { color = value; }
    Engine::Surface Surface() const { return surface; }
    void SetSurface(Engine::Surface value) { surface = value; }
    // A soft dark disc on the ground under the drawing's box, at the box's bottom.
    bool CastsShadow() const { return castsShadow; }
    void SetCastsShadow(bool value) { castsShadow = value; }
    // The draw-order group the renderer belongs to; the window draws groups in the order it knows them.
    const std::string& SortingLayerName() const { return sortingLayerName; }
    void SetSortingLayerName(std::string name) { sortingLayerName = std::move(name); }

    // In the object's local space.
    virtual Engine::Bounds LocalBounds() const = 0;
    // LocalBounds through the object's local-to-world matrix.
    Engine::Bounds WorldBounds() const;

    // Every renderer, of every kind, on `root` and all its descendants, inactive ones included, depth
    // first in hierarchy order.
    static std::vector<Renderer*> AllInHierarchy(const SceneObject& root);
    // The same into a list the caller keeps, cleared first.
    static void AllInHierarchy(const SceneObject& root, std::vector<Renderer*>& into);

    static void Describe(TypeBuilder<Renderer>& type);

private:
    glm::vec4 color{1.0f};
    Engine::Surface surface = Engine::Surface::Plain;
    bool castsShadow = false;
    std::string sortingLayerName = "Default";
};

}  // namespace Engine
