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
out vec4 tint;
void main() {
    gl_Position = viewProjection * (model * vec4(position, 1.0));
    worldNormal = mat3(normalColumn0.xyz, normalColumn1.xyz, normalColumn2.xyz) * normal;
    tint = color;
}
)";

const char* const kFragmentShader = R"(
in vec3 worldNormal;
in vec4 tint;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 ambient;
out vec4 fragColor;
void main() {
    float lit = max(dot(normalize(worldNormal), -lightDirection), 0.0);
    fragColor = vec4(tint.rgb * (ambient + lightColor * lit), tint.a);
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
