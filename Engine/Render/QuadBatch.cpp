/*
 * Collects flat geometry on the CPU as one vertex array cut into runs, then draws ranges of those
 * runs. A frame goes Clear, AddView, SetState with geometry, one Upload, then any number of Draw
 * calls. Runs hold offsets into the vertices and indices into the views, so nothing may be cleared
 * between adding and drawing.
 */
#include "Engine/Render/QuadBatch.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "Engine/Render/DrawCounter.h"
#include "Engine/Render/GlApi.h"
#include "Engine/Render/GlProgram.h"

namespace Engine {
namespace {

// Room for 1024 quads of six vertices before the first growth.
constexpr std::size_t kTypicalVertices = 6 * 1024;
constexpr std::size_t kTypicalRuns = 64;

const char* const kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
out vec2 textureUv;
out vec4 tint;
void main() {
    gl_Position = viewProjection * vec4(position, 1.0);
    textureUv = uv;
    tint = color;
}
)";

const char* const kFragmentShader = R"(
in vec2 textureUv;
in vec4 tint;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    fragColor = texture(picture, textureUv) * tint;
}
)";

}  // namespace

QuadBatch::QuadBatch() : program(std::make_unique<GlProgram>("quads", kVertexShader, kFragmentShader)) {
    viewProjectionLocation = program->Uniform("viewProjection");
    // glUniform1i writes to the program in use, so Use comes first. The sampler stays on unit 0,
    // where Draw binds its textures.
    program->Use();
    glUniform1i(program->Uniform("picture"), 0);
    vertices.reserve(kTypicalVertices);
    runs.reserve(kTypicalRuns);
    views.reserve(kTypicalRuns);
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    // The attribute pointers below record this buffer, which is why Draw needs only the vertex
    // array.
    buffer.Bind();
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, StreamBuffer::Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, StreamBuffer::Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, StreamBuffer::Offset(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteVertexArrays(1, &vertexArray);
}

void QuadBatch::Clear() {
    vertices.clear();
    runs.clear();
    views.clear();
    // Back to texture 0, view 0 and no depth test; view 0 does not exist until AddView is called
    // again.
    state = Run{0, 0, false, 0, 0};
    broken = false;
}

// The index holds until Clear.
int QuadBatch::AddView(const glm::mat4& viewProjection) {
    views.push_back(viewProjection);
    return static_cast<int>(views.size()) - 1;
}

// Only notes the state. A run starts when geometry arrives, so changes with nothing added in
// between cost no draw call.
void QuadBatch::SetState(unsigned int texture, int view, bool depthTest) {
    state.texture = texture;
    state.view = view;
    state.depthTest = depthTest;
}

// Gives the run that the next vertices belong to, opening one at the current end of the vertices
// if the state differs or Break was called. Two quads under one state make a run with first 0 and
// count 12; a triangle after Break starts another at 12 with count 3. Call it before pushing
// vertices, and do not keep the reference past the next call, since runs may reallocate.
QuadBatch::Run& QuadBatch::Current() {
    if (runs.empty() || broken || runs.back().texture != state.texture || runs.back().view != state.view ||
        runs.back().depthTest != state.depthTest) {
        runs.push_back(Run{state.texture, state.view, state.depthTest, vertices.size(), 0});
        broken = false;
    }
    return runs.back();
}

void QuadBatch::Quad(const glm::vec3 (&corners)[4], glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
                     const glm::vec4& color) {
    Run& run = Current();
    // The other two corners mix the given ones: with (0, 0) and (1, 1), bottom left is (0, 1) and
    // top right is (1, 0).
    const glm::vec2 bottomLeft{uvTopLeft.x, uvBottomRight.y};
    const glm::vec2 topRight{uvBottomRight.x, uvTopLeft.y};
    // Two triangles, corners 0 1 2 and 0 2 3, share the diagonal from bottom left to top right.
    vertices.push_back(Vertex{corners[0], bottomLeft, color});
    vertices.push_back(Vertex{corners[1], uvTopLeft, color});
    vertices.push_back(Vertex{corners[2], topRight, color});
    vertices.push_back(Vertex{corners[0], bottomLeft, color});
    vertices.push_back(Vertex{corners[2], topRight, color});
    vertices.push_back(Vertex{corners[3], uvBottomRight, color});
    run.count += 6;
}

void QuadBatch::Triangle(const glm::vec3 (&points)[3], const glm::vec2 (&uvs)[3], const glm::vec4& color) {
    Run& run = Current();
    for (int i = 0; i < 3; ++i)
        vertices.push_back(Vertex{points[i], uvs[i], color});
    run.count += 3;
}

// Sends all vertices at once; geometry added later needs another Upload before its runs are drawn.
void QuadBatch::Upload() {
    if (vertices.empty())
        return;
    buffer.Upload(vertices);
}

// Draws runs from firstRun up to but not including endRun, stopping at the last run if endRun is
// larger. Blending is left on and culling off afterwards, so a following pass has to set its own.
void QuadBatch::Draw(std::size_t firstRun, std::size_t endRun, DrawCounter& counter) const {
    if (firstRun >= endRun)
        return;
    program->Use();
    glBindVertexArray(vertexArray);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // No view has index -1, so the first run drawn always sets its matrix; later runs set it only
    // when the view changes.
    int boundView = -1;
    for (std::size_t i = firstRun; i < endRun && i < runs.size(); ++i) {
        const Run& run = runs[i];
        if (run.count == 0)
            continue;
        if (run.view != boundView) {
            glUniformMatrix4fv(viewProjectionLocation, 1, GL_FALSE,
                               glm::value_ptr(views[static_cast<std::size_t>(run.view)]));
            boundView = run.view;
        }
        if (run.depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        counter.Count();
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace Engine
