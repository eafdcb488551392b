/*
 * Draws glyphs with stb_truetype from a font file held in memory. The constructor reads the file
 * and derives the scale from font units to pixels, along with the line measures; Kerning and
 * Render apply that scale on each call. Until the last step sets opened, the measures are zero and
 * Render returns an empty bitmap.
 */
#include "Engine/Render/GlyphFont.h"

#include <cmath>
#include <fstream>
#include <iterator>

// The desktop uses SDL_ttf and Debian's libstb; the browser compiles stb_truetype here.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace Engine {

// Measured as SDL_ttf measures: a size in pixels per em, the ascent and the line skip rounded up.
struct GlyphFont::Face {
    // The font info points into these bytes instead of copying them, so they must stay unchanged
    // as long as info is used.
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float scale = 0.0f;
    float ascent = 0.0f;
    float lineSkip = 0.0f;
    bool opened = false;
};

GlyphFont::GlyphFont(const std::string& path, int pixelSize) : face(std::make_unique<Face>()) {
    std::ifstream in(path, std::ios::binary);
    // A stream that did not open yields no bytes, so a missing file and an empty one end in the
    // same error.
    face->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (face->file.empty()) {
        error = "the file cannot be read";
        return;
    }
    if (!stbtt_InitFont(&face->info, face->file.data(), stbtt_GetFontOffsetForIndex(face->file.data(), 0))) {
        error = "the file is not a TrueType font";
        return;
    }
    face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
    face->ascent = std::ceil(static_cast<float>(ascent) * face->scale);
    // The descent is negative below the baseline, so subtracting it adds height. At scale 1/64,
    // ascent 1900, descent -500 and no gap give 37.5, rounded up to 38; the ascent alone gives
    // 29.7, so 30.
    face->lineSkip = std::ceil(static_cast<float>(ascent - descent + lineGap) * face->scale);
    face->opened = true;
}

GlyphFont::~GlyphFont() = default;

bool GlyphFont::Opened() const {
    return face->opened;
}

float GlyphFont::LineSkip() const {
    return face->lineSkip;
}

float GlyphFont::Ascent() const {
    return face->ascent;
}

float GlyphFont::Kerning(char32_t previous, char32_t next) const {
    if (!face->opened)
        return 0.0f;
    const int kern =
        stbtt_GetCodepointKernAdvance(&face->info, static_cast<int>(previous), static_cast<int>(next));
    // Kerning comes in font units; rounding keeps the pen on whole pixels, as with the advance in
    // Render.
    return std::round(static_cast<float>(kern) * face->scale);
}

GlyphFont::Bitmap GlyphFont::Render(char32_t character) const {
    Bitmap bitmap;
    if (!face->opened)
        return bitmap;
    int glyph = stbtt_FindGlyphIndex(&face->info, static_cast<int>(character));
    // Index 0 means the font has no glyph for the character.
    if (glyph == 0)
        glyph = stbtt_FindGlyphIndex(&face->info, '?');
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face->info, glyph, &advance, &bearing);
    bitmap.advance = std::round(static_cast<float>(advance) * face->scale);
    int width = 0, height = 0, left = 0, top = 0;
    unsigned char* pixels =
        stbtt_GetGlyphBitmap(&face->info, face->scale, face->scale, glyph, &width, &height, &left, &top);
    // A blank such as a space has no pixels and keeps just its advance. For the others top is
    // usually negative, being measured from the baseline: ascent 30 and top -22 put the bitmap 8
    // pixels below the line's top.
    if (pixels && width > 0 && height > 0) {
        bitmap.width = width;
        bitmap.height = height;
        bitmap.coverage.assign(pixels, pixels + static_cast<std::ptrdiff_t>(width) * height);
        // stb_truetype places the bitmap from the pen on the baseline.
        bitmap.offset = {static_cast<float>(left), face->ascent + static_cast<float>(top)};
    }
    stbtt_FreeBitmap(pixels, nullptr);
    return bitmap;
}

}  // namespace Engine
