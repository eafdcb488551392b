/*
 * Draws glyphs with SDL_ttf and trims them to the pixels they cover. The constructor starts the
 * library and opens the font, and the other methods return zeros or an empty bitmap when that
 * failed. Render measures the glyph, has SDL_ttf draw it into a full-height cell, then copies the
 * covered box out and records where it lay.
 */
#include "Engine/Render/GlyphFont.h"

#include <algorithm>
#include <cstdint>

#include <SDL.h>
#include <SDL_ttf.h>

namespace Engine {

struct GlyphFont::Face {
    TTF_Font* font = nullptr;
    bool started = false;  // SDL_ttf, which counts its users
};

GlyphFont::GlyphFont(const std::string& path, int pixelSize) : face(std::make_unique<Face>()) {
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf does not start: ") + TTF_GetError();
        return;
    }
    // Recorded before the font is opened, so that the destructor balances TTF_Init even when
    // opening fails.
    face->started = true;
    face->font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!face->font) {
        error = TTF_GetError();
        return;
    }
    TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
}

// The font is closed first, because TTF_Quit may shut the library down when this was its last
// user.
GlyphFont::~GlyphFont() {
    if (face->font)
        TTF_CloseFont(face->font);
    if (face->started)
        TTF_Quit();
}

bool GlyphFont::Opened() const {
    return face->font != nullptr;
}

float GlyphFont::LineSkip() const {
    return face->font ? static_cast<float>(TTF_FontLineSkip(face->font)) : 0.0f;
}

float GlyphFont::Ascent() const {
    return face->font ? static_cast<float>(TTF_FontAscent(face->font)) : 0.0f;
}

float GlyphFont::Kerning(char32_t previous, char32_t next) const {
    return face->font ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face->font, previous, next)) : 0.0f;
}

GlyphFont::Bitmap GlyphFont::Render(char32_t character) const {
    Bitmap bitmap;
    TTF_Font* font = face->font;
    if (!font)
        return bitmap;
    char32_t shown = character;
    if (!TTF_GlyphIsProvided32(font, shown))
        shown = U'?';
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font, shown, &minX, &maxX, &minY, &maxY, &advance);
    // Set before anything is drawn, so a space, or a glyph that fails to draw, still moves the
    // pen.
    bitmap.advance = static_cast<float>(advance);

    // SDL_ttf draws the glyph in a cell as high as the font, its top at the line's top, its left at the
    // pen or at the glyph's left edge when that lies before the pen.
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, shown, SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return bitmap;
    // In this format a pixel is one 32-bit value with alpha in the top byte, which is what alphaAt
    // shifts out.
    SDL_Surface* cell = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!cell)
        return bitmap;

    // Only the covered part goes into the bitmap.
    int left = cell->w, top = cell->h, right = -1, bottom = -1;
    const auto* pixels = static_cast<const unsigned char*>(cell->pixels);
    auto alphaAt = [&](int x, int y) {
        // Rows are stepped by the pitch, in bytes, as a surface may pad them beyond its width.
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
    // A cell with no covered pixel leaves right at -1, and the bitmap stays empty. Otherwise both
    // ends count: columns 3 to 10 make a width of 8.
    if (right >= left) {
        bitmap.width = right - left + 1;
        bitmap.height = bottom - top + 1;
        bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width * bitmap.height));
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x)
                bitmap.coverage[static_cast<std::size_t>(y * bitmap.width + x)] = alphaAt(left + x, top + y);
        }
        // The cell starts at the pen unless minX is negative. With minX = -2 and coverage from
        // column 0 the offset is -2; with minX = 3 and coverage from column 3 it is 3.
        bitmap.offset = {static_cast<float>(std::min(minX, 0) + left), static_cast<float>(top)};
    }
    SDL_FreeSurface(cell);
    return bitmap;
}

}  // namespace Engine
