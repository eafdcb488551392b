/*
 * Maps picture paths to GL textures, loading on the first request and deleting the textures with
 * the cache. Loading needs a current GL context, and so does destruction once a texture exists.
 */
#include "Engine/Render/PictureCache.h"

#include <exception>
#include <string>
#include <utility>

#include <stb_image.h>

#include "Engine/Content/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/GlApi.h"

namespace Engine {

PictureCache::~PictureCache() {
    for (auto& [path, texture] : textures) {
        if (texture != 0)
            glDeleteTextures(1, &texture);
    }
}

unsigned int PictureCache::Get(std::string_view path) {
    if (const auto found = textures.find(path); found != textures.end())
        return found->second;
    std::string key(path);
    const unsigned int texture = Load(key);
    // A failed load is stored as 0 too, so a bad path is neither read nor logged again.
    return textures.emplace(std::move(key), texture).first->second;
}

unsigned int PictureCache::Load(const std::string& path) {
    std::string file;
    try {
        file = Assets::Resolve(path).string();
    } catch (const std::exception& error) {
        Log::Error("Engine::PictureCache: the picture \"" + path + "\" is not drawn: " + error.what());
        return 0;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, matching the upload format below.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Error("Engine::PictureCache: cannot read the picture " + Assets::DisplayName(path) + ": " +
                   stbi_failure_reason());
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // The new texture stays bound, so a first Get changes the active unit's binding.
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // glTexImage2D has already copied the pixels.
    stbi_image_free(pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering from blending in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace Engine
