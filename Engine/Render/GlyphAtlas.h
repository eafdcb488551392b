#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "Engine/Render/GlyphFont.h"

namespace Engine {

// Text glyphs rendered once by GlyphFont and kept in one texture, at a few pixel sizes: a label picks the
// size nearest above what it covers on the screen, so that glyphs are scaled down by less than half.
// The texture is one channel, sampled as white with that channel as alpha; a small white block in it lets
// untextured UI quads share the texture, and so the draw call, with text.
class GlyphAtlas {
public:
    static constexpr std::array<int, 4> PixelSizes{16, 32, 64, 128};
    static constexpr int TextureSize = 2048;

    struct Glyph {
        glm::vec2 uvTopLeft{0.0f};
        glm::vec2 uvBottomRight{0.0f};
        // Pixels at the glyph's size: from the pen on the line's top edge to the bitmap's top left (y down).
        glm::vec2 offset{0.0f};
        glm::vec2 size{0.0f};
        float advance = 0.0f;
    };

    // Needs a current GL context. A font that cannot be opened is logged once; text then draws nothing.
    explicit GlyphAtlas(std::string fontPath);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool HasFont() const { return fonts[0] != nullptr; }
    // The size index for text covering `pixels` per em on the screen.
    static int SizeFor(float pixels);
    // Rendered and uploaded on first use; a character the font lacks shows as '?'.
    const Glyph& Get(int size, char32_t character);
    // Pixels between one line's top and the next one's, and from a line's top to its baseline.
    float LineSkip(int size) const;
    float Ascent(int size) const;
    float Kerning(int size, char32_t previous, char32_t next) const;

    unsigned int Texture() const { return texture; }
    glm::vec2 WhiteUv() const;
    // Glyphs rendered so far (they stay until the texture is full, then all are rendered again on use).
    std::size_t GlyphCount() const { return glyphs.size(); }

private:
    const Glyph& Render(int size, char32_t character, std::uint32_t key);
    void ResetPacking();
    // Coverage of `width` x `height` pixels, top row first, into the texture at (x, y).
    void Upload(int x, int y, int width, int height, const unsigned char* coverage);

    std::array<std::unique_ptr<GlyphFont>, PixelSizes.size()> fonts{};
    std::unordered_map<std::uint32_t, Glyph> glyphs;
    unsigned int texture = 0;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
};

}  // namespace Engine
