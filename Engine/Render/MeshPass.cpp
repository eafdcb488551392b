/*
 * Draws a frame's meshes in two steps that share state. DrawOpaque walks the draw list once,
 * stores an instance for each renderer worth drawing, sorts small items pointing at those
 * instances into an opaque and a see-through list, and draws the first. DrawTransparent draws the
 * second list from what that call left behind, so it must follow in the same frame, before
 * MeshCache::EndFrame can release a mesh. Both use Setup for the program and its uniforms, and
 * DrawRuns to turn neighbouring items of one mesh into one instanced call.
 */
#include "Engine/Render/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "Engine/Core/Transform.h"
#include "Engine/Render/CameraView.h"
#include "Engine/Render/DrawCounter.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/GlApi.h"
#include "Engine/Render/GlProgram.h"
#include "Engine/Render/GpuMesh.h"
#include "Engine/Render/Lighting.h"
#include "Engine/Render/MeshCache.h"
#include "Engine/Rendering/MeshRenderer.h"

namespace Engine {
namespace {

// Room reserved up front, not a limit: the lists grow past it when a scene has more renderers.
constexpr std::size_t kTypicalRenderers = 256;

// After InstanceBuffer::VertexShaderStart.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec3 worldPosition;
out vec3 patternPosition;
out vec4 tint;
flat out vec4 pattern;  // the stripes' wobble, the weave's share, the pattern's strength, the light's wrap
flat out vec4 finish;   // the highlight's strength and sharpness, the sheen at the rim, the albedo's scale
flat out vec3 stripes;  // across the grain, fibre or thread, per metre (radians)
flat out vec3 wobble;   // along it
// By Engine::Surface: plain, wood, metal, cloth. A software rasteriser runs every branch of a fragment
// shader, so each surface is numbers for one pattern and one highlight rather than code of its own.
const vec4 patterns[4] = vec4[4](vec4(0.0), vec4(10.0, 0.0, 0.16, 0.0), vec4(0.0, 0.0, 0.12, 0.0),
                                 vec4(0.0, 1.0, 0.1, 0.35));
const vec4 finishes[4] = vec4[4](vec4(0.0, 1.0, 0.0, 1.0), vec4(0.08, 10.0, 0.0, 0.95),
                                 vec4(0.9, 40.0, 0.0, 0.6), vec4(0.0, 1.0, 0.25, 0.95));
const vec3 stripeRates[4] = vec3[4](vec3(0.0), vec3(69.0, 0.0, 69.0), vec3(0.0, 900.0, 0.0),
                                    vec3(75.0, 0.0, 75.0));
const vec3 wobbleRates[4] = vec3[4](vec3(0.0), vec3(1.3, 2.7, -1.3), vec3(0.0), vec3(0.0, 75.0, 0.0));
void main() {
    vec4 world = model * vec4(position, 1.0);
    gl_Position = viewProjection * world;
    worldPosition = world.xyz;
    worldNormal = mat3(normalColumn0.xyz, normalColumn1.xyz, normalColumn2.xyz) * normal;
    // In metres along the object's own axes, so that a pattern keeps its size on a stretched box.
    patternPosition = position * vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
    tint = color;
    int surface = clamp(int(normalColumn1.w + 0.5), 0, 3);
    pattern = patterns[surface];
    finish = finishes[surface];
    stripes = stripeRates[surface];
    wobble = wobbleRates[surface];
}
)";

// Blinn-Phong under the one light, with a pattern of stripes in the object's own axes: wavy grain for
// wood, fine streaks for brushed metal, threads over and under for cloth (see the vertex shader's tables).
const char* const kFragmentShader = R"(
in vec3 worldNormal;
in vec3 worldPosition;
in vec3 patternPosition;
in vec4 tint;
flat in vec4 pattern;
flat in vec4 finish;
flat in vec3 stripes;
flat in vec3 wobble;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 ambient;
uniform vec3 cameraPosition;
out vec4 fragColor;
void main() {
    vec3 n = normalize(worldNormal);
    vec3 toLight = -lightDirection;
    vec3 toEye = normalize(cameraPosition - worldPosition);
    float along = sin(dot(patternPosition, wobble));
    float across = sin(dot(patternPosition, stripes) + pattern.x * along);
    float weave = mix(across, across * along, pattern.y);
    float lit = max((dot(n, toLight) + pattern.w) / (1.0 + pattern.w), 0.0);
    float rim = 1.0 - max(dot(n, toEye), 0.0);
    vec3 albedo = tint.rgb * (finish.w + pattern.z * weave + finish.z * rim * rim * rim);
    float highlight = finish.x * pow(max(dot(n, normalize(toLight + toEye)), 0.0), finish.y);
    vec3 shine = mix(vec3(1.0), tint.rgb, 0.4) * highlight;
    fragColor = vec4(albedo * (ambient + lightColor * lit) + shine * lightColor, tint.a);
}
)";

}  // namespace

// The vertex shader uses model, normalColumn0 to normalColumn2 and color without declaring them,
// so InstanceBuffer's opening text must come first. The joined string is a temporary that lives
// until the GlProgram is built.
MeshPass::MeshPass(MeshCache& meshes)
    : cache(meshes),
      program(std::make_unique<GlProgram>(
          "mesh", (std::string(InstanceBuffer::VertexShaderStart) + kVertexShader).c_str(),
          kFragmentShader)) {
    viewProjectionLocation = program->Uniform("viewProjection");
    lightDirectionLocation = program->Uniform("lightDirection");
    lightColorLocation = program->Uniform("lightColor");
    ambientLocation = program->Uniform("ambient");
    cameraPositionLocation = program->Uniform("cameraPosition");
    unsorted.reserve(kTypicalRenderers);
    opaque.reserve(kTypicalRenderers);
    transparent.reserve(kTypicalRenderers);
}

MeshPass::~MeshPass() = default;

// Normals need the inverse transpose to stay perpendicular under uneven scale. With scale (2, 1,
// 1) the matrix is diag(0.5, 1, 1): normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to
// the stretched edge (2, -1, 0). The w parts of the normal columns are left at 0 for the caller to
// fill.
MeshInstance MeshPass::InstanceOf(const MeshRenderer& renderer, const glm::vec4& color) {
    MeshInstance instance;
    instance.model = renderer.transform().LocalToWorldMatrix();
    // Takes the upper left 3x3 part, which drops the translation: normals must not move with the
    // object.
    const glm::mat3 linear(instance.model);
    // A zero scale has no inverse; its normals do not matter, as it covers no pixels.
    const glm::mat3 normalMatrix =
        std::abs(glm::determinant(linear)) > 1e-12f ? glm::inverseTranspose(linear) : linear;
    for (int column = 0; column < 3; ++column)
        instance.normalColumns[column] = glm::vec4(normalMatrix[column], 0.0f);
    instance.color = color;
    return instance;
}

// Runs before each of the two draws, since other passes may have switched programs in between. The
// light direction must not be zero, as it is normalised here; the fragment shader uses it without
// normalising it again.
void MeshPass::Setup(const CameraView& view, const Lighting& light) const {
    program->Use();
    glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(lightDirectionLocation, 1, glm::value_ptr(glm::normalize(light.direction)));
    glUniform3fv(lightColorLocation, 1, glm::value_ptr(light.color));
    glUniform3fv(ambientLocation, 1, glm::value_ptr(light.ambient));
    glUniform3fv(cameraPositionLocation, 1, glm::value_ptr(view.position));
}

// Rebuilds both lists from scratch, so it has to run every frame, even when nothing is opaque, or
// DrawTransparent would draw the items of an earlier frame.
void MeshPass::DrawOpaque(const DrawList& list, const CameraView& view, const Lighting& light,
                          DrawCounter& counter) {
    unsorted.clear();
    opaque.clear();
    transparent.clear();
    for (const MeshRenderer* renderer : list.Meshes()) {
        const Mesh& mesh = renderer->Mesh();
        // Skipped before the cache is asked, so an empty or fully see-through mesh is neither
        // uploaded nor marked as used.
        if (mesh.Indices().empty() || renderer->Color().w <= 0.0f)
            continue;
        // Items hold an index rather than a pointer because the instance array may move as it
        // grows; sorting also then moves small items instead of whole matrices.
        const auto index = static_cast<std::uint32_t>(unsorted.size());
        unsorted.push_back(InstanceOf(*renderer, renderer->Color()));
        // The vertex shader adds 0.5, cuts to an integer and clamps to 0 to 3 to pick its table
        // row, so 2.0 selects row 2, metal.
        unsorted.back().normalColumns[1].w = static_cast<float>(renderer->Surface());
        const GpuMesh* gpu = &cache.Get(mesh);
        if (renderer->Color().w >= 1.0f) {
            opaque.push_back(Item{gpu, 0.0f, index});
        } else {
            const glm::vec3 center = renderer->WorldBounds().center;
            // Signed distance along the view axis, not straight-line distance: with the camera at
            // the origin facing (0, 0, 1), a centre at (3, 0, 5) has depth 5. One depth stands for
            // the whole mesh.
            transparent.push_back(Item{gpu, glm::dot(center - view.position, view.forward), index});
        }
    }
    // Puts items of one mesh side by side so that DrawRuns can merge them. The order of the meshes
    // themselves does not matter, as the depth test settles what is in front; equal meshes keep
    // list order.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.instance < b.instance;
    });
    // Farthest first, because blending needs what lies behind to be drawn already. Equal depths
    // fall back to list order, so the result does not depend on how the sort treats ties.
    std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.instance < b.instance;
    });
    // Comes only after the see-through list is ready, which DrawTransparent needs even when no
    // opaque mesh exists.
    if (opaque.empty())
        return;
    Setup(view, light);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawRuns(opaque, opaqueInstances, counter);
}

void MeshPass::DrawTransparent(const CameraView& view, const Lighting& light, DrawCounter& counter) {
    if (transparent.empty())
        return;
    Setup(view, light);
    glEnable(GL_DEPTH_TEST);
    // See-through meshes are still hidden by opaque ones but do not hide each other. The blend
    // function is not set here, so the one current in GL applies.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    DrawRuns(transparent, transparentInstances, counter);
    // Clearing the depth buffer obeys this mask, so leaving it off would stop a later clear from
    // working.
    glDepthMask(GL_TRUE);
}

// Copies the instances in item order, so each run is one unbroken stretch of the buffer, then
// issues one draw per run. Meshes A, A, B, A give three draws, starting at 0, 2 and 3 with 2, 1
// and 1 instances; that can happen in the see-through list, where depth order outranks grouping.
void MeshPass::DrawRuns(std::vector<Item>& items, InstanceBuffer& buffer, DrawCounter& counter) {
    std::vector<MeshInstance>& instances = buffer.Instances();
    instances.clear();
    for (const Item& item : items)
        instances.push_back(unsorted[item.instance]);
    // One upload serves all the runs below, so it must come after the last instance is added.
    buffer.Upload();
    for (std::size_t first = 0; first < items.size();) {
        std::size_t end = first + 1;
        while (end < items.size() && items[end].mesh == items[first].mesh)
            ++end;
        // The draw call itself takes no starting instance, so the run's first index is passed
        // here.
        buffer.Bind(*items[first].mesh, first);
        // The null pointer means offset 0 in the index buffer that the mesh's vertex array
        // carries; indices are 32-bit, as MeshCache uploads them.
        glDrawElementsInstanced(GL_TRIANGLES, items[first].mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - first));
        counter.Count();
        first = end;
    }
    glBindVertexArray(0);
}

}  // namespace Engine
