#pragma once
#include <string_view>

namespace Engine {

// A linked OpenGL shader program from vertex and fragment sources written in the common part of GLSL 3.30
// and GLSL ES 3.00, without their version line: the platform's (GlApi::ShaderVersionLine) goes first. Needs
// a current context; a compile or link error throws std::runtime_error with the program's name and the
// driver's log.
class GlProgram {
public:
    GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // A fragment shader that writes the colour its vertex shader hands on as `tint`.
    static constexpr const char* TintFragmentShader = R"(
in vec4 tint;
out vec4 fragColor;
void main() {
    fragColor = tint;
}
)";

    void Use() const;
    // A uniform's location, -1 when the program has none of that name (looked up at set-up, not per frame).
    int Uniform(const char* name) const;

private:
    unsigned int program = 0;
};

}  // namespace Engine
