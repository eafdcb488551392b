/*
 * Draws outlines in up to two passes over one gathered set of instances. Collect fills the front
 * and back lists, Prepare sorts a list by mesh and uploads its instances, and Issue makes one
 * instanced call per run of equal meshes. Draw must keep that order, because Issue takes its
 * offsets from the sorted list. The passes share one program and differ in the extrude uniform and
 * in the stencil, depth and culling state.
 */
#include "Engine/Render/OutlinePass.h"

#include <algorithm>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "Engine/Render/CameraView.h"
#include "Engine/Render/DrawCounter.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/GlApi.h"
#include "Engine/Render/GlProgram.h"
#include "Engine/Render/GpuMesh.h"
#include "Engine/Render/MeshCache.h"
#include "Engine/Render/MeshPass.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Outline.h"

namespace Engine {
namespace {

// Starting capacity only; the lists grow past it.
constexpr std::size_t kTypicalOutlined = 128;

// After InstanceBuffer::VertexShaderStart.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 2) in vec3 smoothNormal;
uniform mat4 viewProjection;
uniform vec2 viewport;
uniform float extrude;
out vec4 tint;
void main() {
    vec4 clip = viewProjection * (model * vec4(position, 1.0));
    vec3 normal = mat3(normalColumn0.xyz, normalColumn1.xyz, normalColumn2.xyz) * smoothNormal;
    vec2 direction = (viewProjection * vec4(normal, 0.0)).xy * viewport;
    float size = length(direction);
    if (size > 1e-6)
        clip.xy += direction / size * (2.0 * normalColumn0.w * extrude / viewport) * clip.w;
    gl_Position = clip;
    tint = color;
}
)";

}  // namespace

OutlinePass::OutlinePass(MeshCache& meshes)
    : cache(meshes),
      program(std::make_unique<GlProgram>(
          "outline", (std::string(InstanceBuffer::VertexShaderStart) + kVertexShader).c_str(),
          GlProgram::TintFragmentShader)) {
    viewProjectionLocation = program->Uniform("viewProjection");
    viewportLocation = program->Uniform("viewport");
    extrudeLocation = program->Uniform("extrude");
    front.reserve(kTypicalOutlined);
    back.reserve(kTypicalOutlined);
    frontInstances.Instances().reserve(kTypicalOutlined);
    backInstances.Instances().reserve(kTypicalOutlined);
    scratch.reserve(kTypicalOutlined);
}

// Defined here, where GlProgram is a complete type, as the unique_ptr needs to delete it.
OutlinePass::~OutlinePass() = default;

// An item's order is the index of its instance in the list filled beside it, so the two are always
// pushed together. A renderer whose outline draws both front and back gets an instance in each
// list.
void OutlinePass::Collect(const DrawList& list, float widthScale) {
    front.clear();
    back.clear();
    std::vector<MeshInstance>& frontList = frontInstances.Instances();
    std::vector<MeshInstance>& backList = backInstances.Instances();
    frontList.clear();
    backList.clear();
    for (const Outline* outline : list.Outlines()) {
        // A negative width counts as 0. On a screen 640 pixels high the scale is 640 / 1280 = 0.5,
        // so a width of 4 becomes 2 pixels.
        const float width = std::max(outline->Width(), 0.0f) * widthScale;
        for (const Ref<Renderer>& entry : outline->Renderers()) {
            const auto* renderer = dynamic_cast<const MeshRenderer*>(entry.Get());
            if (!renderer || !renderer->IsActiveAndEnabled() || renderer->Mesh().Indices().empty())
                continue;
            // The address is kept until Issue and is also the sort key, so the cache must not move
            // its entries while the list is gathered.
            const GpuMesh* gpu = &cache.Get(renderer->Mesh());
            // A ring of no width would show nothing, while the back pass does not depend on the
            // width.
            if (outline->DrawsFront() && width > 0.0f) {
                front.push_back(Item{gpu, static_cast<std::uint32_t>(frontList.size())});
                frontList.push_back(MeshPass::InstanceOf(*renderer, outline->FrontColor()));
                // The spare w of the first normal column carries the width to the shader. There, 2
                // * width / viewport turns pixels into clip units: 4 pixels of 1280 are 0.00625 of
                // a range 2 wide. Multiplying by clip.w cancels the perspective divide, which
                // keeps the ring equally wide at any distance.
                frontList.back().normalColumns[0].w = width;
            }
            if (outline->DrawsBack()) {
                back.push_back(Item{gpu, static_cast<std::uint32_t>(backList.size())});
                backList.push_back(MeshPass::InstanceOf(*renderer, outline->BackColor()));
            }
        }
    }
}

void OutlinePass::Draw(const DrawList& list, const CameraView& view, DrawCounter& counter) {
    Collect(list, view.viewport.y / ReferenceHeight);
    // Leaves before any GL state is touched.
    if (front.empty() && back.empty())
        return;
    program->Use();
    glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform2fv(viewportLocation, 1, glm::value_ptr(view.viewport));
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);

    if (!back.empty()) {
        glUniform1f(extrudeLocation, 0.0f);
        // Back faces lie behind the object's own front faces, so without culling they would pass
        // the GL_GREATER test even on an object in plain view.
        glEnable(GL_CULL_FACE);
        glDepthFunc(GL_GREATER);
        Prepare(back, backInstances);
        Issue(back, backInstances, counter);
        glDepthFunc(GL_LESS);
    }
    if (!front.empty()) {
        // The silhouettes, whole, whatever hides them: the ring must never cover its own object.
        glEnable(GL_STENCIL_TEST);
        // Wipes older marks, so that a 1 stands for a silhouette of this call.
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        // With the depth test off, a fragment that passes the stencil test takes the third
        // operation, so hidden parts are marked as well.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDisable(GL_DEPTH_TEST);
        glUniform1f(extrudeLocation, 0.0f);
        glEnable(GL_CULL_FACE);
        Prepare(front, frontInstances);
        Issue(front, frontInstances, counter);

        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The marks belong to all front items together, so the ring of one object does not cross
        // the silhouette of another either.
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glEnable(GL_DEPTH_TEST);
        // The shader shifts only clip.xy, so the hull keeps the depth of the surface it came from;
        // GL_LEQUAL lets it pass at equal depth.
        glDepthFunc(GL_LEQUAL);
        // Both sides of the hull: near the silhouette its back faces make part of the ring.
        glDisable(GL_CULL_FACE);
        glUniform1f(extrudeLocation, 1.0f);
        // Reuses the order and the upload made by Prepare above.
        Issue(front, frontInstances, counter);
        glDepthFunc(GL_LESS);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_CULL_FACE);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void OutlinePass::Prepare(std::vector<Item>& items, InstanceBuffer& buffer) {
    // Sorting by mesh reorders the instances to match, so that each mesh's run is contiguous.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // The order breaks ties, which keeps instances of one mesh in the order they were
        // gathered.
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.order < b.order;
    });
    std::vector<MeshInstance>& instances = buffer.Instances();
    // Copied first because writing in place would overwrite instances still to be read. Items
    // gathered as meshes A, B, A sort to orders 0, 2, 1 if A comes first, and the instances
    // follow. The order fields no longer match afterwards, so Prepare runs once per Collect.
    scratch.assign(instances.begin(), instances.end());
    for (std::size_t i = 0; i < items.size(); ++i)
        instances[i] = scratch[items[i].order];
    buffer.Upload();
}

void OutlinePass::Issue(const std::vector<Item>& items, const InstanceBuffer& buffer, DrawCounter& counter) {
    for (std::size_t first = 0; first < items.size();) {
        std::size_t end = first + 1;
        while (end < items.size() && items[end].mesh == items[first].mesh)
            ++end;
        // This draw call has no base instance, so the start of the run goes to Bind instead. For
        // A, A, B it is 0 with two instances, then 2 with one.
        buffer.Bind(*items[first].mesh, first);
        glDrawElementsInstanced(GL_TRIANGLES, items[first].mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - first));
        counter.Count();
        first = end;
    }
}

}  // namespace Engine
