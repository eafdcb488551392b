#pragma once
// The OpenGL functions the renderer calls: desktop OpenGL 3.3 core through libepoxy, or in the browser
// WebGL 2 as OpenGL ES 3.0. Each shader source starts after its version line, which is chosen here.
#include <string>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Engine::GlApi {

#ifdef __EMSCRIPTEN__
inline constexpr const char* ShaderVersionLine = "#version 300 es\nprecision highp float;\n";
inline void ClearDepth(float depth) {
    glClearDepthf(depth);
}
// The browser's own name for the driver ("WebKit WebGL" says nothing): where it tells it, what draws.
std::string RendererName();
#else
inline constexpr const char* ShaderVersionLine = "#version 330 core\n";
inline void ClearDepth(float depth) {
    glClearDepth(depth);
}
inline std::string RendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}
#endif

}  // namespace Engine::GlApi
