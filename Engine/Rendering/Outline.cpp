/*
 * Keeps an outline's list of renderers free of duplicates and describes its fields by name.
 * Entries are matched by id, and every way of adding ends in AddRenderer, which holds the null and
 * duplicate checks.
 */
#include "Engine/Rendering/Outline.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

bool Outline::Outlines(const Renderer& renderer) const {
    return std::any_of(renderers.begin(), renderers.end(),
                       [&](const Ref<Renderer>& entry) { return entry.Id() == renderer.Id(); });
}

void Outline::AddRenderer(Renderer* renderer) {
    if (!renderer)
        throw std::invalid_argument("Engine::Outline::AddRenderer: the renderer is null");
    if (!Outlines(*renderer))
        renderers.emplace_back(renderer);
}

void Outline::AddRenderers(std::span<Renderer* const> list) {
    // A null entry throws part-way, with the renderers before it already added.
    for (Renderer* renderer : list)
        AddRenderer(renderer);
}

void Outline::AddRenderersInHierarchy(const SceneObject& root) {
    // Outlines are added on game events: one search list for all of them spares an allocation each time.
    thread_local std::vector<Renderer*> found;
    Renderer::AllInHierarchy(root, found);
    // Sizes the first fill in one allocation; later additions are left to the vector's own growth.
    if (renderers.empty())
        renderers.reserve(found.size());
    AddRenderers(found);
}

void Outline::RemoveRenderer(const Renderer& renderer) {
    // Keeps the order of the rest and does nothing when the renderer is not listed.
    std::erase_if(renderers, [&](const Ref<Renderer>& entry) { return entry.Id() == renderer.Id(); });
}

void Outline::Describe(TypeBuilder<Outline>& type) {
    type.Name("Engine::Outline")
        .Field<&Outline::renderStyle>("renderStyle")
        .Field<&Outline::frontColor>("frontColor")
        .Field<&Outline::backColor>("backColor")
        .Field<&Outline::backEnabled>("backEnabled")
        .Field<&Outline::width>("width")
        .Field<&Outline::renderers>("renderers");
}

}  // namespace Engine
