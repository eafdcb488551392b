#include <emscripten/emscripten.h>

#include <cstdlib>

#include "Engine/Render/GlApi.h"

namespace {

// A copy the caller frees; empty when the browser hides the driver's name.
EM_JS(char*, UnmaskedRenderer, (), {
    var name = "";
    if (GLctx) {
        var info = GLctx.getExtension("WEBGL_debug_renderer_info");
        name = GLctx.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : GLctx.RENDERER) || "";
    }
    var size = lengthBytesUTF8(name) + 1;
    var copy = _malloc(size);
    stringToUTF8(name, copy, size);
    return copy;
});

}  // namespace

namespace Engine::GlApi {

std::string RendererName() {
    char* name = UnmaskedRenderer();
    std::string result(name);
    std::free(name);
    return result;
}

}  // namespace Engine::GlApi
