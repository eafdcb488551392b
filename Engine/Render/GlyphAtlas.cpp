#include "Engine/Render/GlyphAtlas.h"

#include <algorithm>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include "Engine/Core/Log.h"

namespace Engine {
namespace {

constexpr int kWhiteBlock = 4;  // pixels, in the top left corner
constexpr int kPadding = 1;     // pixels between glyphs, so that filtering never reads a neighbour

std::uint32_t KeyOf(int size, char32_t character) {
    return (static_cast<std::uint32_t>(size) << 24) | (static_cast<std::uint32_t>(character) & 0xFFFFFFu);
}

}  // namespace

GlyphAtlas::GlyphAtlas(std::string fontPath) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Glyph rows are not padded to four bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<unsigned char> clear(static_cast<std::size_t>(TextureSize) * TextureSize, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, TextureSize, TextureSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    const std::vector<unsigned char> white(kWhiteBlock * kWhiteBlock, 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhiteBlock, kWhiteBlock, GL_RED, GL_UNSIGNED_BYTE, white.data());
    ResetPacking();

    if (TTF_Init() != 0) {
        Log::Error(std::string("Engine::GlyphAtlas: SDL_ttf does not start, labels are not drawn: ") +
                   TTF_GetError());
        return;
    }
    started = true;
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        fonts[i] = TTF_OpenFont(fontPath.c_str(), PixelSizes[i]);
        if (!fonts[i]) {
            Log::Error("Engine::GlyphAtlas: cannot open the font \"" + fontPath +
                       "\", labels are not drawn: " + TTF_GetError());
            for (TTF_Font*& font : fonts) {
                if (font)
                    TTF_CloseFont(font);
                font = nullptr;
            }
            return;
        }
        TTF_SetFontHinting(fonts[i], TTF_HINTING_LIGHT);
    }
}

GlyphAtlas::~GlyphAtlas() {
    for (TTF_Font* font : fonts) {
        if (font)
            TTF_CloseFont(font);
    }
    if (started)
        TTF_Quit();
    glDeleteTextures(1, &texture);
}

int GlyphAtlas::SizeFor(float pixels) {
    for (std::size_t i = 0; i < PixelSizes.size(); ++i) {
        if (pixels <= static_cast<float>(PixelSizes[i]))
            return static_cast<int>(i);
    }
    return static_cast<int>(PixelSizes.size()) - 1;
}

glm::vec2 GlyphAtlas::WhiteUv() const {
    return glm::vec2(kWhiteBlock * 0.5f) / static_cast<float>(TextureSize);
}

float GlyphAtlas::LineSkip(int size) const {
    return fonts[size] ? static_cast<float>(TTF_FontLineSkip(fonts[size])) : 0.0f;
}

float GlyphAtlas::Ascent(int size) const {
    return fonts[size] ? static_cast<float>(TTF_FontAscent(fonts[size])) : 0.0f;
}

float GlyphAtlas::Kerning(int size, char32_t previous, char32_t next) const {
    if (!fonts[size])
        return 0.0f;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(fonts[size], previous, next));
}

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
    TTF_Font* font = fonts[static_cast<std::size_t>(size)];
    Glyph glyph;
    if (!font)
        return glyphs.emplace(key, glyph).first->second;
    char32_t shown = character;
    if (!TTF_GlyphIsProvided32(font, shown))
        shown = U'?';
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font, shown, &minX, &maxX, &minY, &maxY, &advance);
    glyph.advance = static_cast<float>(advance);

    // SDL_ttf draws the glyph in a cell as high as the font, its top at the line's top, its left at the
    // pen or at the glyph's left edge when that lies before the pen.
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, shown, SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return glyphs.emplace(key, glyph).first->second;
    SDL_Surface* cell = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!cell)
        return glyphs.emplace(key, glyph).first->second;

    // Only the covered part goes into the texture.
    int left = cell->w, top = cell->h, right = -1, bottom = -1;
    const auto* pixels = static_cast<const unsigned char*>(cell->pixels);
    auto alphaAt = [&](int x, int y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * cell->pitch);
        return static_cast<unsigned char>(row[x] >> 24);
    };
    for (int y = 0; y < cell->h; ++y) {
        for (int x = 0; x < cell->w; ++x) {
            if (alphaAt(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right >= left) {
        const int width = right - left + 1, height = bottom - top + 1;
        if (shelfX + width > TextureSize) {
            shelfX = 0;
            shelfY += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        if (shelfY + height > TextureSize && !glyphs.empty()) {
            // Full: start over; every glyph is rendered again the next time it is used.
            glyphs.clear();
            ResetPacking();
            SDL_FreeSurface(cell);
            return Render(size, character, key);
        }
        if (shelfY + height > TextureSize) {
            SDL_FreeSurface(cell);
            return glyphs.emplace(key, glyph).first->second;
        }
        std::vector<unsigned char> coverage(static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                coverage[static_cast<std::size_t>(y * width + x)] = alphaAt(left + x, top + y);
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX, shelfY, width, height, GL_RED, GL_UNSIGNED_BYTE,
                        coverage.data());
        const float texel = 1.0f / static_cast<float>(TextureSize);
        glyph.uvTopLeft = glm::vec2(shelfX, shelfY) * texel;
        glyph.uvBottomRight = glm::vec2(shelfX + width, shelfY + height) * texel;
        glyph.offset = {static_cast<float>(std::min(minX, 0) + left), static_cast<float>(top)};
        glyph.size = {static_cast<float>(width), static_cast<float>(height)};
        shelfX += width + kPadding;
        shelfHeight = std::max(shelfHeight, height);
    }
    SDL_FreeSurface(cell);
    return glyphs.emplace(key, glyph).first->second;
}

}  // namespace Engine
