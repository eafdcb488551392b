#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "Engine/Core/Rect.h"
#include "Engine/Ui/Label.h"

namespace Engine {

class GlyphAtlas;
class QuadBatch;

// Lays text out in a rectangle and adds its glyphs to a quad batch: UTF-8, lines broken at '\n' and, when
// the rectangle has a width, between words that would run past it; aligned as the label says. Glyphs come
// from the atlas, so laying text out every frame renders nothing new once its characters have been seen.
class TextPainter {
public:
    struct Style {
        float fontSize = 36.0f;  // units of the rectangle's plane per em
        TextAlignment alignment = TextAlignment::Center;
        glm::vec4 color{1.0f};
    };

    explicit TextPainter(GlyphAtlas& atlas);

    // `rect` lies in the plane that `toWorld` maps to world space, x right and y up; `pixelsPerUnit` is
    // how many screen pixels one of its units covers, to choose the glyphs' size. The caller has set the
    // batch's state to the atlas texture.
    void Paint(std::string_view text, const Style& style, const Rect& rect, const glm::mat4& toWorld,
               float pixelsPerUnit, QuadBatch& batch);

    // The next character of UTF-8 text from `index`, which moves past it; U+FFFD for a broken sequence.
    static char32_t NextCharacter(std::string_view text, std::size_t& index);

private:
    struct Line {
        std::size_t begin;
        std::size_t end;
        float width;  // glyph pixels
    };

    float Advance(int size, char32_t previous, char32_t character);
    float Measure(std::string_view text, std::size_t begin, std::size_t end, int size);
    void BreakLines(std::string_view text, int size, float maxWidth);

    GlyphAtlas& atlas;
    std::vector<Line> lines;
};

}  // namespace Engine
