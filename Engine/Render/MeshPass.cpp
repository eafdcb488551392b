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
flat out int surface;
void main() {
    vec4 world = model * vec4(position, 1.0);
    gl_Position = viewProjection * world;
    worldPosition = world.xyz;
    worldNormal = mat3(normalColumn0.xyz, normalColumn1.xyz, normalColumn2.xyz) * normal;
    // In metres along the object's own axes, so that a pattern keeps its size on a stretched box.
    patternPosition = position * vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
    tint = color;
    surface = int(normalColumn1.w + 0.5);
}
)";

// Blinn-Phong under the one light; each surface (see Engine::Surface) changes the colour with a pattern in
// the object's own axes and sets how much and how sharply it shines.
const char* const kFragmentShader = R"(
in vec3 worldNormal;
in vec3 worldPosition;
in vec3 patternPosition;
in vec4 tint;
flat in int surface;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 ambient;
uniform vec3 cameraPosition;
out vec4 fragColor;
float Streak(float at) {
    return fract(sin(floor(at) * 12.9898) * 43758.5453);
}
void main() {
    vec3 n = normalize(worldNormal);
    vec3 toLight = -lightDirection;
    float lit = max(dot(n, toLight), 0.0);
    if (surface == 0) {
        fragColor = vec4(tint.rgb * (ambient + lightColor * lit), tint.a);
        return;
    }
    vec3 toEye = normalize(cameraPosition - worldPosition);
    vec3 albedo = tint.rgb;
    vec3 shine = vec3(0.0);
    float sharpness = 1.0;
    vec3 p = patternPosition;
    if (surface == 1) {
        // Wood: wavy grain running up the object, darker late-wood lines, and seams between planks.
        float grain = (p.x + p.z) * 11.0 + sin(p.y * 2.7 + (p.x - p.z) * 1.3) * 1.6;
        float lines = pow(0.5 + 0.5 * sin(grain * 6.2832), 3.0);
        float seam = step(0.93, fract((p.x + p.z) * 2.5));
        albedo *= (1.06 - 0.3 * lines) * (1.0 - 0.35 * seam);
        shine = vec3(0.08);
        sharpness = 10.0;
    } else if (surface == 2) {
        // Metal: dark and brushed along its length, with a bright, tight highlight in its own colour.
        float brushed = Streak(p.y * 160.0 + floor(p.x * 40.0) * 0.37) * 0.5 + Streak(p.z * 90.0) * 0.5;
        albedo *= 0.5 + 0.25 * brushed;
        shine = mix(vec3(1.0), tint.rgb, 0.4) * (0.8 + 0.2 * brushed);
        sharpness = 40.0;
    } else {
        // Cloth: threads woven over and under, light wrapped softly round it, a dull sheen at the rim.
        vec3 threads = sin(p * 75.0);
        float weave = threads.x * threads.y + threads.y * threads.z + threads.z * threads.x;
        albedo *= 0.92 + 0.1 * weave;
        lit = max((dot(n, toLight) + 0.35) / 1.35, 0.0);
        albedo += tint.rgb * 0.25 * pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    }
    float highlight = lit > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), sharpness) : 0.0;
    fragColor = vec4(albedo * (ambient + lightColor * lit) + shine * lightColor * highlight, tint.a);
}
)";

}  // namespace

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

MeshInstance MeshPass::InstanceOf(const MeshRenderer& renderer, const glm::vec4& color) {
    MeshInstance instance;
    instance.model = renderer.transform().LocalToWorldMatrix();
    const glm::mat3 linear(instance.model);
    // A zero scale has no inverse; its normals do not matter, as it covers no pixels.
    const glm::mat3 normalMatrix =
        std::abs(glm::determinant(linear)) > 1e-12f ? glm::inverseTranspose(linear) : linear;
    for (int column = 0; column < 3; ++column)
        instance.normalColumns[column] = glm::vec4(normalMatrix[column], 0.0f);
    instance.color = color;
    return instance;
}

void MeshPass::Setup(const CameraView& view, const Lighting& light) const {
    program->Use();
    glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(lightDirectionLocation, 1, glm::value_ptr(glm::normalize(light.direction)));
    glUniform3fv(lightColorLocation, 1, glm::value_ptr(light.color));
    glUniform3fv(ambientLocation, 1, glm::value_ptr(light.ambient));
    glUniform3fv(cameraPositionLocation, 1, glm::value_ptr(view.position));
}

void MeshPass::DrawOpaque(const DrawList& list, const CameraView& view, const Lighting& light,
                          DrawCounter& counter) {
    unsorted.clear();
    opaque.clear();
    transparent.clear();
    for (const MeshRenderer* renderer : list.Meshes()) {
        const Mesh& mesh = renderer->Mesh();
        if (mesh.Indices().empty() || renderer->Color().w <= 0.0f)
            continue;
        const auto index = static_cast<std::uint32_t>(unsorted.size());
        unsorted.push_back(InstanceOf(*renderer, renderer->Color()));
        unsorted.back().normalColumns[1].w = static_cast<float>(renderer->Surface());
        const GpuMesh* gpu = &cache.Get(mesh);
        if (renderer->Color().w >= 1.0f) {
            opaque.push_back(Item{gpu, 0.0f, index});
        } else {
            const glm::vec3 center = renderer->WorldBounds().center;
            transparent.push_back(Item{gpu, glm::dot(center - view.position, view.forward), index});
        }
    }
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.instance < b.instance;
    });
    std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.instance < b.instance;
    });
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
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    DrawRuns(transparent, transparentInstances, counter);
    glDepthMask(GL_TRUE);
}

void MeshPass::DrawRuns(std::vector<Item>& items, InstanceBuffer& buffer, DrawCounter& counter) {
    std::vector<MeshInstance>& instances = buffer.Instances();
    instances.clear();
    for (const Item& item : items)
        instances.push_back(unsorted[item.instance]);
    buffer.Upload();
    for (std::size_t first = 0; first < items.size();) {
        std::size_t end = first + 1;
        while (end < items.size() && items[end].mesh == items[first].mesh)
            ++end;
        buffer.Bind(*items[first].mesh, first);
        glDrawElementsInstanced(GL_TRIANGLES, items[first].mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - first));
        counter.Count();
        first = end;
    }
    glBindVertexArray(0);
}

}  // namespace Engine
