/*
 * Fills one texture with glyph bitmaps and hands out where each one lies. Get looks a glyph up by
 * size index and character; on a miss, Render takes a bitmap from that size's GlyphFont, places it
 * on the current shelf, uploads it and caches the result. Shelves run left to right and stack
 * downwards, starting beside a white block that restarts leave in place. A full texture empties
 * the cache and restarts the packing, so a returned reference and its coordinates hold only until
 * then.
 */
#include "Engine/Render/GlyphAtlas.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Render/GlApi.h"
#include "Engine/Render/GlyphFont.h"

namespace Engine {
namespace {

constexpr int kWhiteBlock = 4;  // pixels, in the top left corner
constexpr int kPadding = 1;     // pixels between glyphs, so that filtering never reads a neighbour

// The desktop keeps one channel and reads it as white with that alpha through the texture's swizzle;
// WebGL has no swizzle, so the browser keeps the white in the texture.
#ifdef __EMSCRIPTEN__
constexpr GLint kTexelFormat = GL_RGBA8;
constexpr GLenum kTexelLayout = GL_RGBA;
constexpr std::size_t kTexelBytes = 4;
#else
constexpr GLint kTexelFormat = GL_R8;
constexpr GLenum kTexelLayout = GL_RED;
constexpr std::size_t kTexelBytes = 1;
#endif

// The size index takes the top 8 bits and the character the lower 24, which hold any Unicode code
// point: index 2 with 'A' (0x41) gives 0x02000041.
std::uint32_t KeyOf(int size, char32_t character) {
    return (static_cast<std::uint32_t>(size) << 24) | (static_cast<std::uint32_t>(character) & 0xFFFFFFu);
}

}  // namespace

GlyphAtlas::GlyphAtlas(std::string fontPath) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Glyph rows are not padded to four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    // WebGL clears every new texture itself; 16 MB of zeros of our own would delay the page's first frame.
    glTexImage2D(GL_TEXTURE_2D, 0, kTexelFormat, TextureSize, TextureSize, 0, kTexelLayout, GL_UNSIGNED_BYTE,
                 nullptr);
#else
    // Desktop GL leaves a texture created from a null pointer undefined, and linear filtering at a
    // glyph's edge also reads the gap around it, so the gaps must start at zero coverage.
    const std::vector<unsigned char> clear(static_cast<std::size_t>(TextureSize) * TextureSize, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, kTexelFormat, TextureSize, TextureSize, 0, kTexelLayout, GL_UNSIGNED_BYTE,
                 clear.data());
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#ifndef __EMSCRIPTEN__
    // Red, green and blue read as one and alpha reads the stored channel, so full coverage samples
    // as opaque white.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
    const std::vector<unsigned char> white(kWhiteBlock * kWhiteBlock, 255);
    Upload(0, 0, kWhiteBlock, kWhiteBlock, white.data());
    ResetPacking();

    // One failure drops the fonts opened before it as well, so the sizes are present or absent
    // together and HasFont can test the first alone.
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        auto font = std::make_unique<GlyphFont>(fontPath, PixelSizes[i]);
        if (!font->Opened()) {
            Log::Error("Engine::GlyphAtlas: cannot open the font \"" + fontPath +
                       "\", labels are not drawn: " + font->Error());
            for (auto& opened : fonts)
                opened.reset();
            return;
        }
        fonts[i] = std::move(font);
    }
}

GlyphAtlas::~GlyphAtlas() {
    glDeleteTextures(1, &texture);
}

// Takes the first size not below the request, which relies on PixelSizes ascending: 40 pixels
// gives index 2 (64). Above 128 the last size is used and scaled up.
int GlyphAtlas::SizeFor(float pixels) {
    for (std::size_t i = 0; i < PixelSizes.size(); ++i) {
        if (pixels <= static_cast<float>(PixelSizes[i]))
            return static_cast<int>(i);
    }
    return static_cast<int>(PixelSizes.size()) - 1;
}

// The middle of the white block, 2 / 2048 on both axes, where linear filtering reads white texels
// on all sides.
glm::vec2 GlyphAtlas::WhiteUv() const {
    return glm::vec2(kWhiteBlock * 0.5f) / static_cast<float>(TextureSize);
}

float GlyphAtlas::LineSkip(int size) const {
    return fonts[size] ? fonts[size]->LineSkip() : 0.0f;
}

float GlyphAtlas::Ascent(int size) const {
    return fonts[size] ? fonts[size]->Ascent() : 0.0f;
}

float GlyphAtlas::Kerning(int size, char32_t previous, char32_t next) const {
    return fonts[size] ? fonts[size]->Kerning(previous, next) : 0.0f;
}

// The first shelf starts at x = 5, right of the white block. Its height starts at 4, so the second
// shelf begins at y = 5 or lower and may use x = 0 without touching the block.
void GlyphAtlas::ResetPacking() {
    shelfX = kWhiteBlock + kPadding;
    shelfY = 0;
    shelfHeight = kWhiteBlock;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(int size, char32_t character) {
    const std::uint32_t key = KeyOf(size, character);
    if (const auto found = glyphs.find(key); found != glyphs.end())
        return found->second;
    return Render(size, character, key);
}

const GlyphAtlas::Glyph& GlyphAtlas::Render(int size, char32_t character, std::uint32_t key) {
    const GlyphFont* font = fonts[static_cast<std::size_t>(size)].get();
    Glyph glyph;
    // Glyphs without a font or without coverage are cached too, with a zero size, so they are not
    // rendered again on each use; a blank keeps its advance.
    if (!font)
        return glyphs.emplace(key, glyph).first->second;
    const GlyphFont::Bitmap bitmap = font->Render(character);
    glyph.advance = bitmap.advance;
    if (bitmap.coverage.empty())
        return glyphs.emplace(key, glyph).first->second;

    const int width = bitmap.width, height = bitmap.height;
    if (shelfX + width > TextureSize) {
        shelfX = 0;
        shelfY += shelfHeight + kPadding;
        shelfHeight = 0;
    }
    // The retry ends after one round, because it runs with an empty cache. A glyph that does not
    // fit even then is cached below with its advance alone.
    if (shelfY + height > TextureSize && !glyphs.empty()) {
        // Full: start over; every glyph is rendered again the next time it is used.
        glyphs.clear();
        ResetPacking();
        return Render(size, character, key);
    }
    if (shelfY + height > TextureSize)
        return glyphs.emplace(key, glyph).first->second;
    Upload(shelfX, shelfY, width, height, bitmap.coverage.data());
    const float texel = 1.0f / static_cast<float>(TextureSize);
    // A glyph 20 pixels wide placed at x = 5 spans 5 / 2048 to 25 / 2048, and the next one starts
    // at x = 26.
    glyph.uvTopLeft = glm::vec2(shelfX, shelfY) * texel;
    glyph.uvBottomRight = glm::vec2(shelfX + width, shelfY + height) * texel;
    glyph.offset = bitmap.offset;
    glyph.size = {static_cast<float>(width), static_cast<float>(height)};
    shelfX += width + kPadding;
    shelfHeight = std::max(shelfHeight, height);
    return glyphs.emplace(key, glyph).first->second;
}

// Sets the binding and the row alignment itself, since other code may have changed them between
// two glyphs, and leaves the atlas bound to the active texture unit.
void GlyphAtlas::Upload(int x, int y, int width, int height, const unsigned char* coverage) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    // Expands coverage to white texels with the coverage in the fourth byte, the alpha. The vector
    // has to live until glTexSubImage2D has copied from it.
    std::vector<unsigned char> texels(static_cast<std::size_t>(width * height) * kTexelBytes, 255);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width * height); ++i)
        texels[i * kTexelBytes + 3] = coverage[i];
    coverage = texels.data();
#endif
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, kTexelLayout, GL_UNSIGNED_BYTE, coverage);
}

}  // namespace Engine
