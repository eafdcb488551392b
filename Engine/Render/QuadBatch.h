#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Render/StreamBuffer.h"

namespace Engine {

class GlProgram;
struct DrawCounter;

// Textured, coloured triangles for everything flat: UI images, text, the debug overlay. Geometry is added
// in drawing order under a state (texture, view, depth test); consecutive geometry under the same state is
// one run and one draw call. The whole frame's vertices are uploaded at once, then runs are drawn in
// ranges, so that other passes can draw in between.
class QuadBatch {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void Clear();
    // Returns the view's index for SetState.
    int AddView(const glm::mat4& viewProjection);
    void SetState(unsigned int texture, int view, bool depthTest);
    // Corners bottom left, top left, top right, bottom right; uv as texture rows run, from the top.
    void Quad(const glm::vec3 (&corners)[4], glm::vec2 uvTopLeft, glm::vec2 uvBottomRight,
              const glm::vec4& color);
    void Triangle(const glm::vec3 (&points)[3], const glm::vec2 (&uvs)[3], const glm::vec4& color);

    // The next geometry starts a run of its own, so that a range of runs ends here.
    void Break() { broken = true; }
    // Runs so far; a range of runs is drawn by Draw.
    std::size_t RunCount() const { return runs.size(); }
    void Upload();
    void Draw(std::size_t firstRun, std::size_t endRun, DrawCounter& counter) const;

private:
    struct Run {
        unsigned int texture;
        int view;
        bool depthTest;
        std::size_t first;
        std::size_t count;
    };
    Run& Current();

    std::unique_ptr<GlProgram> program;
    int viewProjectionLocation = -1;
    unsigned int vertexArray = 0;
    StreamBuffer buffer;
    std::vector<Vertex> vertices;
    std::vector<Run> runs;
    std::vector<glm::mat4> views;
    Run state{0, 0, false, 0, 0};
    bool broken = false;
};

}  // namespace Engine
