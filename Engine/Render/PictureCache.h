#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

// The pictures of UI images: PNG files under Assets/, each read with stb_image and uploaded once on first
// use, then reused. A picture that cannot be read is logged once and draws as the image's plain colour.
class PictureCache {
public:
    PictureCache() = default;
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture of the picture at a path relative to Assets/; 0 when it cannot be had.
    unsigned int Get(std::string_view path);
    std::size_t Count() const { return textures.size(); }

private:
    static unsigned int Load(const std::string& path);

    // Looked up by the view an image keeps, without making a string of it.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    std::unordered_map<std::string, unsigned int, PathHash, std::equal_to<>> textures;
};

}  // namespace Engine
