/*
 * Builds a shader program from two sources and owns it until destruction. The constructor compiles
 * both stages, links them and deletes the shader objects; a failure at any step frees what was
 * created so far and throws with the driver's log. Use() must come before setting uniforms with
 * glUniform calls, which act on the program in use.
 */
#include "Engine/Render/GlProgram.h"

#include <stdexcept>
#include <string>

#include "Engine/Render/GlApi.h"

namespace Engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // Keeps at least one character, so there is a valid buffer even when the driver has no log to
    // give.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(std::string_view name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    // OpenGL joins the strings in order, which puts the version line first, where GLSL requires
    // it.
    const char* const parts[] = {GlApi::ShaderVersionLine, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log is read before the shader is deleted, as it goes with the object.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("Engine::GlProgram \"" + std::string(name) + "\": the " +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    // A constructor that throws never runs its destructor, so the vertex shader has to be freed
    // here.
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Shaders still attached are only marked for deletion; they go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(program, true);
        // Deleted by hand for the same reason: the destructor will not run after this throw.
        glDeleteProgram(program);
        throw std::runtime_error("Engine::GlProgram \"" + std::string(name) + "\" does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(program);
}

void GlProgram::Use() const {
    glUseProgram(program);
}

int GlProgram::Uniform(const char* name) const {
    // OpenGL ignores uniform calls made with location -1, so a misspelt or optimised-out name
    // shows no error.
    return glGetUniformLocation(program, name);
}

}  // namespace Engine
