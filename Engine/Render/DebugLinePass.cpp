/*
 * Draws the debug lines in one vertex upload and up to two draw calls. The constructor sets up the
 * shader and vertex layout once; Draw() rebuilds the vertex list from DebugDraw::Lines() on each
 * call, depth-tested lines in front, and splits the buffer at that boundary. It turns depth writes
 * and the depth test back on after changing them.
 */
#include "Engine/Render/DebugLinePass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "Engine/Debug/DebugDraw.h"
#include "Engine/Render/CameraView.h"
#include "Engine/Render/DrawCounter.h"
#include "Engine/Render/GlApi.h"
#include "Engine/Render/GlProgram.h"

namespace Engine {
namespace {

constexpr std::size_t kTypicalVertices = 1024;

const char* const kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
uniform mat4 viewProjection;
out vec4 tint;
void main() {
    gl_Position = viewProjection * vec4(position, 1.0);
    tint = color;
}
)";

}  // namespace

DebugLinePass::DebugLinePass()
    : program(std::make_unique<GlProgram>("debug lines", kVertexShader, GlProgram::TintFragmentShader)) {
    viewProjectionLocation = program->Uniform("viewProjection");
    vertices.reserve(kTypicalVertices);
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    // Must come before the attribute pointers: each glVertexAttribPointer records the array buffer
    // bound at that moment.
    buffer.Bind();
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, StreamBuffer::Offset(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

DebugLinePass::~DebugLinePass() {
    glDeleteVertexArrays(1, &vertexArray);
}

void DebugLinePass::Draw(const CameraView& view, DrawCounter& counter) {
    vertices.clear();
    const std::span<const DebugLine> lines = DebugDraw::Lines();
    // Depth-tested lines first, then the rest, each group contiguous.
    for (const bool depthTested : {true, false}) {
        for (const DebugLine& line : lines) {
            if (line.depthTest == depthTested) {
                vertices.push_back(Vertex{line.from, line.color});
                vertices.push_back(Vertex{line.to, line.color});
            }
        }
    }
    if (vertices.empty())
        return;
    // Counts vertices, two per line, and so marks where the second group starts: with 3 tested and
    // 2 untested lines, tested is 6 and the draws cover vertices 0-5 and 6-9.
    std::size_t tested = 0;
    for (const DebugLine& line : lines)
        tested += line.depthTest ? 2 : 0;
    buffer.Upload(vertices);
    program->Use();
    glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glBindVertexArray(vertexArray);
    glEnable(GL_BLEND);
    // Lines are compared with the scene's depth but leave none of their own, so they cannot hide
    // what is drawn later.
    glDepthMask(GL_FALSE);
    if (tested > 0) {
        glEnable(GL_DEPTH_TEST);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(tested));
        counter.Count();
    }
    if (vertices.size() > tested) {
        glDisable(GL_DEPTH_TEST);
        glDrawArrays(GL_LINES, static_cast<GLint>(tested), static_cast<GLsizei>(vertices.size() - tested));
        counter.Count();
        glEnable(GL_DEPTH_TEST);
    }
    // The mask also governs glClear: left off, a later depth clear would have no effect.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace Engine
