#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/RecycledAllocator.h"
#include "Engine/Core/Ref.h"
#include "Engine/Rendering/Renderer.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Which passes an outline draws: the front pass where the outlined renderers are visible, the back pass
// where other geometry hides them.
enum class OutlineRenderStyle : std::int32_t { FrontOnly, BackOnly, FrontAndBack };

// A coloured outline around a list of renderers, usually added at run time and switched on and off with
// its enabled flag. Headless it is only state; the window's renderer draws it while it is enabled on an
// active object.
class Outline : public Component {
public:
    OutlineRenderStyle RenderStyle() const { return renderStyle; }
    void SetRenderStyle(OutlineRenderStyle value) { renderStyle = value; }
    const glm::vec4& FrontColor() const { return frontColor; }
    void SetFrontColor(const glm::vec4& value) { frontColor = value; }
    const glm::vec4& BackColor() const { return backColor; }
    void SetBackColor(const glm::vec4& value) { backColor = value; }
    // Switches the back pass off even when the style has one.
    bool BackEnabled() const { return backEnabled; }
    void SetBackEnabled(bool value) { backEnabled = value; }
    float Width() const { return width; }
    void SetWidth(float pixels) { width = pixels; }

    // What the window's renderer draws, from the style and the back pass flag.
    bool DrawsFront() const { return renderStyle != OutlineRenderStyle::BackOnly; }
    bool DrawsBack() const { return renderStyle != OutlineRenderStyle::FrontOnly && backEnabled; }

    // The outlined renderers in the order added; destroyed ones read as none.
    const RecycledVector<Ref<Renderer>>& Renderers() const { return renderers; }
    bool Outlines(const Renderer& renderer) const;
    // A renderer already in the list is not added twice. A null renderer throws std::invalid_argument.
    void AddRenderer(Renderer* renderer);
    void AddRenderers(std::span<Renderer* const> list);
    // Every renderer of `root` and its descendants (Renderer::AllInHierarchy).
    void AddRenderersInHierarchy(const SceneObject& root);
    void RemoveRenderer(const Renderer& renderer);
    void ClearRenderers() { renderers.clear(); }

    static void Describe(TypeBuilder<Outline>& type);

private:
    OutlineRenderStyle renderStyle = OutlineRenderStyle::FrontAndBack;
    glm::vec4 frontColor{1.0f};
    glm::vec4 backColor{1.0f};
    bool backEnabled = true;
    float width = 4.0f;                       // pixels
    RecycledVector<Ref<Renderer>> renderers;  // recycled storage: outlines come and go with templates
};

}  // namespace Engine
