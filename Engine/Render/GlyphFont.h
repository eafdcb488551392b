#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

// One font file at one pixel size, drawing glyphs as coverage bitmaps for GlyphAtlas: through SDL_ttf on
// the desktop (GlyphFontSdl.cpp) and stb_truetype in the browser (GlyphFontStb.cpp), from the same file.
class GlyphFont {
public:
    struct Bitmap {
        int width = 0;
        int height = 0;
        // Pixels from the pen on the line's top edge to the bitmap's top left (y down).
        glm::vec2 offset{0.0f};
        float advance = 0.0f;
        std::vector<unsigned char> coverage;  // width * height, top row first; empty for a blank
    };

    // A font that cannot be opened leaves Opened() false and says why in Error().
    GlyphFont(const std::string& path, int pixelSize);
    ~GlyphFont();
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    bool Opened() const;
    const std::string& Error() const { return error; }
    // The character's glyph, or the '?' glyph where the font has none; only the covered part.
    Bitmap Render(char32_t character) const;
    // Pixels between one line's top and the next one's, and from a line's top to its baseline.
    float LineSkip() const;
    float Ascent() const;
    float Kerning(char32_t previous, char32_t next) const;

private:
    struct Face;
    std::unique_ptr<Face> face;
    std::string error;
};

}  // namespace Engine
