/*
 * Gathers the visible particles of all given systems into one instance array, uploads it and draws
 * it as a single instanced strip of four vertices. The vertex array set up in the constructor
 * describes the stream buffer once; Draw only refills the buffer, so the Instance layout, the
 * attribute pointers and the shader inputs must change together.
 */
#include "Engine/Render/ParticlePass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Render/CameraView.h"
#include "Engine/Render/DrawCounter.h"
#include "Engine/Render/GlApi.h"
#include "Engine/Render/GlProgram.h"

namespace Engine {
namespace {

constexpr std::size_t kTypicalParticles = 1024;

// There is no corner buffer: gl_VertexID picks one of four corners. The offset is added after the
// view transform, which turns the quad to the camera. Corners run from -1 to 1, so half the size
// is used: a size of 2 reaches 1 unit to each side.
const char* const kVertexShader = R"(
layout(location = 0) in vec4 centerAndSize;
layout(location = 1) in vec4 color;
uniform mat4 view;
uniform mat4 projection;
out vec2 corner;
out vec4 tint;
const vec2 corners[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
void main() {
    corner = corners[gl_VertexID];
    vec4 center = view * vec4(centerAndSize.xyz, 1.0);
    center.xy += corner * 0.5 * centerAndSize.w;
    gl_Position = projection * center;
    tint = color;
}
)";

// The corner's length is 1 at the middle of a side and about 1.41 at a corner, so discarding from
// 1 on leaves a disc. Alpha is full up to 0.85 and fades to half at 0.925.
const char* const kFragmentShader = R"(
in vec2 corner;
in vec4 tint;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.85, 1.0, length(corner));
    if (edge <= 0.0)
        discard;
    fragColor = vec4(tint.rgb, tint.a * edge);
}
)";

}  // namespace

ParticlePass::ParticlePass()
    : program(std::make_unique<GlProgram>("particles", kVertexShader, kFragmentShader)) {
    viewLocation = program->Uniform("view");
    projectionLocation = program->Uniform("projection");
    instances.reserve(kTypicalParticles);
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    // Must come before the attribute pointers, which record the array buffer bound at that moment.
    buffer.Bind();
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    // Advances once per instance, so the four corners share one particle's values.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, StreamBuffer::Offset(offsetof(Instance, color)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    glDeleteVertexArrays(1, &vertexArray);
}

void ParticlePass::Draw(std::span<ParticleSystem* const> systems, const CameraView& view,
                        DrawCounter& counter) {
    instances.clear();
    for (const ParticleSystem* system : systems) {
        for (const Particle& particle : system->Particles()) {
            // Particles with no size or no alpha would add nothing to the picture.
            if (particle.size > 0.0f && particle.color.w > 0.0f)
                instances.push_back(Instance{glm::vec4(particle.position, particle.size), particle.color});
        }
    }
    if (instances.empty())
        return;
    buffer.Upload(instances);
    program->Use();
    glUniformMatrix4fv(viewLocation, 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(projectionLocation, 1, GL_FALSE, glm::value_ptr(view.projection));
    glEnable(GL_DEPTH_TEST);
    // Otherwise the faded rim of one particle would hide particles drawn later behind it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(vertexArray);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances.size()));
    counter.Count();
    glBindVertexArray(0);
    // Depth writes go back on, since glClear of the depth buffer obeys this mask too.
    glDepthMask(GL_TRUE);
}

}  // namespace Engine
