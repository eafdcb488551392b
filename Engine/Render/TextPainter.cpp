/*
 * Lays out UTF-8 text in a rectangle and adds one textured quad per visible glyph to a batch.
 * Paint picks an atlas size, has BreakLines split the text into byte ranges with widths in glyph
 * pixels, then scales, aligns and transforms each line. The lines live in a member that is reused
 * between calls, so they are valid only until the next BreakLines. Measuring and painting apply
 * the same advances and kerning, which keeps alignment exact.
 */
#include "Engine/Render/TextPainter.h"

#include <algorithm>
#include <limits>

#include "Engine/Render/GlyphAtlas.h"
#include "Engine/Render/QuadBatch.h"

namespace Engine {
namespace {

constexpr std::size_t kTypicalLines = 16;
// The Unicode replacement character, standing in for malformed UTF-8.
constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

TextPainter::TextPainter(GlyphAtlas& glyphs) : atlas(glyphs) {
    lines.reserve(kTypicalLines);
}

// Needs index < text.size() and moves it by at least one byte, so the loops built on it always
// end.
char32_t TextPainter::NextCharacter(std::string_view text, std::size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t value = 0;
    // The lead byte's high bits give the number of continuation bytes, each adding six bits. For
    // C3 A9 the value starts at 3 and becomes 3 * 64 + 41 = 233, U+00E9.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so decoding resumes with it: C3 41 yields a
        // replacement and then "A".
        if (index >= text.size() || (static_cast<unsigned char>(text[index]) & 0xC0) != 0x80)
            return kReplacement;
        value = (value << 6) | (static_cast<unsigned char>(text[index++]) & 0x3F);
    }
    return value;
}

// In glyph pixels of the atlas size. A previous character of 0 means the start of a line, where
// there is nothing to kern against.
float TextPainter::Advance(int size, char32_t previous, char32_t character) {
    const float kerning = previous != 0 ? atlas.Kerning(size, previous, character) : 0.0f;
    return atlas.Get(size, character).advance + kerning;
}

float TextPainter::Measure(std::string_view text, std::size_t begin, std::size_t end, int size) {
    float width = 0.0f;
    char32_t previous = 0;
    for (std::size_t i = begin; i < end;) {
        const char32_t character = NextCharacter(text, i);
        width += Advance(size, previous, character);
        previous = character;
    }
    return width;
}

// Greedy wrapping at spaces. It produces at least one line, even for empty text, and a word wider
// than maxWidth with no space before it on its line is left to overflow.
void TextPainter::BreakLines(std::string_view text, int size, float maxWidth) {
    lines.clear();
    constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    std::size_t lineStart = 0;
    std::size_t lastSpace = none;
    float width = 0.0f;
    float widthAtSpace = 0.0f;
    char32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t character = NextCharacter(text, i);
        if (character == U'\n') {
            lines.push_back(Line{lineStart, at, width});
            lineStart = i;
            lastSpace = none;
            width = 0.0f;
            previous = 0;
            continue;
        }
        // The width before the space is saved, so a line broken here does not count it.
        if (character == U' ') {
            lastSpace = at;
            widthAtSpace = width;
        }
        const float advance = Advance(size, previous, character);
        // Spaces themselves never cause a break. With advances of 10 and a limit of 40, "aa bb"
        // reaches 50 at the last b: "aa" is stored with width 20 and the new line starts at the
        // first b.
        if (character != U' ' && width + advance > maxWidth && lastSpace != none) {
            // The word moves to a new line; the space before it is dropped.
            lines.push_back(Line{lineStart, lastSpace, widthAtSpace});
            lineStart = lastSpace + 1;
            lastSpace = none;
            // Measured afresh up to and including the current character, since the word's first
            // letter no longer has kerning with the space.
            width = Measure(text, lineStart, i, size);
            previous = character;
            continue;
        }
        width += advance;
        previous = character;
    }
    lines.push_back(Line{lineStart, text.size(), width});
}

void TextPainter::Paint(std::string_view text, const Style& style, const Rect& rect, const glm::mat4& toWorld,
                        float pixelsPerUnit, QuadBatch& batch) {
    if (text.empty() || style.fontSize <= 0.0f || !atlas.HasFont())
        return;
    // The size is chosen from the height in screen pixels, while layout stays in the rectangle's
    // units. If the chosen size is 32 pixels and the font size 2 units, scale is 0.0625 and an
    // advance of 20 pixels is 1.25 units.
    const int size = GlyphAtlas::SizeFor(style.fontSize * pixelsPerUnit);
    // Units per glyph pixel.
    const float scale =
        style.fontSize / static_cast<float>(GlyphAtlas::PixelSizes[static_cast<std::size_t>(size)]);
    // Line breaking works in glyph pixels, so the width is converted; a width of zero or less
    // turns wrapping off.
    const float maxWidth = rect.width > 0.0f ? rect.width / scale : std::numeric_limits<float>::infinity();
    BreakLines(text, size, maxWidth);

    const auto alignment = static_cast<int>(style.alignment);
    // Relies on the alignment values running row by row: 5 gives column 2 and row 1, right and
    // middle.
    const int column = alignment % 3;  // left, centre, right
    const int row = alignment / 3;     // top, middle, bottom
    const float lineSkip = atlas.LineSkip(size) * scale;
    const float blockHeight = lineSkip * static_cast<float>(lines.size());
    // Here y grows upwards and lines go down from top. For a rectangle from 0 to 10 and a block 4
    // high, top is 10, 7 or 4.
    const float top = row == 0   ? rect.y + rect.height
                      : row == 1 ? rect.y + (rect.height + blockHeight) * 0.5f
                                 : rect.y + blockHeight;

    for (std::size_t index = 0; index < lines.size(); ++index) {
        const Line& line = lines[index];
        const float width = line.width * scale;
        float pen = column == 0   ? rect.x
                    : column == 1 ? rect.x + (rect.width - width) * 0.5f
                                  : rect.x + rect.width - width;
        const float lineTop = top - lineSkip * static_cast<float>(index);
        char32_t previous = 0;
        for (std::size_t i = line.begin; i < line.end;) {
            const char32_t character = NextCharacter(text, i);
            if (previous != 0)
                pen += atlas.Kerning(size, previous, character) * scale;
            const GlyphAtlas::Glyph& glyph = atlas.Get(size, character);
            // Glyphs without an image, such as a space, add no quad but still move the pen.
            if (glyph.size.x > 0.0f) {
                const float left = pen + glyph.offset.x * scale;
                const float right = left + glyph.size.x * scale;
                // The glyph's vertical offset counts downwards from the line's top, hence the
                // subtraction.
                const float glyphTop = lineTop - glyph.offset.y * scale;
                const float bottom = glyphTop - glyph.size.y * scale;
                const glm::vec3 corners[4] = {
                    glm::vec3(toWorld * glm::vec4(left, bottom, 0.0f, 1.0f)),
                    glm::vec3(toWorld * glm::vec4(left, glyphTop, 0.0f, 1.0f)),
                    glm::vec3(toWorld * glm::vec4(right, glyphTop, 0.0f, 1.0f)),
                    glm::vec3(toWorld * glm::vec4(right, bottom, 0.0f, 1.0f)),
                };
                batch.Quad(corners, glyph.uvTopLeft, glyph.uvBottomRight, style.color);
            }
            pen += glyph.advance * scale;
            previous = character;
        }
    }
}

}  // namespace Engine
