/*
 * Checks how UTF-8 bytes become code points, with one table row per input. Decode calls
 * NextCharacter until the string is used up, and the test compares the collected characters with
 * the row's list, malformed input included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Render/TextPainter.h"

namespace Testing {
namespace {

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> characters;
    // The loop has no step of its own: NextCharacter must move i on, even past a malformed byte,
    // or it would not end.
    for (std::size_t i = 0; i < text.size();)
        characters.push_back(Engine::TextPainter::NextCharacter(text, i));
    return characters;
}

TEST(TextPainter, ReadsUtf8) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"Hp 42", {U'H', U'p', U' ', U'4', U'2'}},
        {"\xC3\xA9", {U'\u00E9'}},              // é
        {"\xE2\x9C\x93", {U'\u2713'}},          // ✓
        {"\xF0\x9F\x8E\xB2", {U'\U0001F3B2'}},  // a die
        {"\xE2\x9C", {0xFFFD}},                 // cut short
        {"\xFF"
         "a",
         {0xFFFD, U'a'}},  // not a lead byte
        {"\xC3"
         "a",
         {0xFFFD, U'a'}},  // continuation missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Decode(c.text), c.expected);
    }
}

}  // namespace
}  // namespace Testing
