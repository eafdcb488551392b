#include <gtest/gtest.h>

#include <cstdlib>

#include <glm/gtx/string_cast.hpp>

#include "Engine/Render/Window.h"

namespace Testing {
namespace {

TEST(Window, FitsThePortraitReferenceSizeToTheScreen) {
    struct Case {
        glm::ivec2 usable;
        glm::ivec2 expected;
    };
    const Case cases[] = {
        {{720, 1280}, {720, 1280}},                               // just fits
        {{2560, 1440}, {720, 1280}},                              // room to spare
        {{1920, 1040}, {526, 936}},                               // a 1080p desktop: 90% of the height
        {{1366, 728}, {368, 655}},   {{600, 2000}, {599, 1066}},  // narrow: the width decides
        {{0, 0}, {9, 16}},                                        // never below one 9:16 step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(glm::to_string(c.usable));
        const glm::ivec2 size = Engine::Window::FitSize(c.usable);
        EXPECT_EQ(size, c.expected) << glm::to_string(size);
        EXPECT_LT(std::abs(size.x * 16 - size.y * 9), 16) << "portrait 9:16 to the pixel";
    }
}

}  // namespace
}  // namespace Testing
