#include "Engine/Render/ShadowPass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "Engine/Render/CameraView.h"
#include "Engine/Render/DrawCounter.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/GlApi.h"
#include "Engine/Render/GlProgram.h"
#include "Engine/Rendering/MeshRenderer.h"

namespace Engine {
namespace {

constexpr std::size_t kTypicalShadows = 64;
constexpr float kLift = 0.012f;          // metres above the box's bottom
constexpr float kReach = 1.6f;           // the disc's radius over the box's larger half width
constexpr float kMinimumRadius = 0.05f;  // metres: a flat box still casts a little

const char* const kVertexShader = R"(
layout(location = 0) in vec4 centerAndRadius;
uniform mat4 viewProjection;
out vec2 corner;
const vec2 corners[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
void main() {
    corner = corners[gl_VertexID];
    vec3 world = centerAndRadius.xyz + vec3(corner.x, 0.0, corner.y) * centerAndRadius.w;
    gl_Position = viewProjection * vec4(world, 1.0);
}
)";

// Darkest under the middle, fading out to nothing at the rim.
const char* const kFragmentShader = R"(
in vec2 corner;
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0, 0.0, 0.0, 0.5 - 0.5 * smoothstep(0.1, 1.0, dot(corner, corner)));
}
)";

// The disc under a world box: its centre (lifted off the ground against depth fighting) and radius.
glm::vec4 DiscUnder(const Bounds& box) {
    const float radius = std::max(kReach * std::max(box.extents.x, box.extents.z), kMinimumRadius);
    return {box.center.x, box.center.y - box.extents.y + kLift, box.center.z, radius};
}

}  // namespace

ShadowPass::ShadowPass() : program(std::make_unique<GlProgram>("shadows", kVertexShader, kFragmentShader)) {
    viewProjectionLocation = program->Uniform("viewProjection");
    discs.reserve(kTypicalShadows);
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    buffer.Bind();
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(glm::vec4)), nullptr);
    glVertexAttribDivisor(0, 1);
    glBindVertexArray(0);
}

ShadowPass::~ShadowPass() {
    glDeleteVertexArrays(1, &vertexArray);
}

void ShadowPass::Draw(const DrawList& list, const CameraView& view, DrawCounter& counter) {
    discs.clear();
    for (const MeshRenderer* renderer : list.Meshes()) {
        // What the mesh pass leaves undrawn casts nothing either.
        if (!renderer->CastsShadow() || renderer->Mesh().Indices().empty() || renderer->Color().w <= 0.0f)
            continue;
        discs.push_back(DiscUnder(renderer->WorldBounds()));
    }
    if (discs.empty())
        return;
    buffer.Upload(discs);
    program->Use();
    glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(vertexArray);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(discs.size()));
    counter.Count();
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace Engine
