/*
 * Checks that both forms of WithAlpha keep the first color's red, green and blue and replace only
 * its alpha, given as a float or taken from a second color.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "Velnor/Base/Extensions/ColorExtensions.h"

using Velnor::Base::Runtime::Extensions::ColorExtensions;

TEST(ColorExtensions, WithAlphaKeepsRgbAndTakesOnlyTheAlpha) {
    const glm::vec4 color{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(ColorExtensions::WithAlpha(color, 0.75f), glm::vec4(0.1f, 0.2f, 0.3f, 0.75f));
    EXPECT_EQ(ColorExtensions::WithAlpha(color, glm::vec4(0.9f, 0.8f, 0.7f, 0.5f)),
              glm::vec4(0.1f, 0.2f, 0.3f, 0.5f));
}
