/*
 * Checks that a gradient evaluates its colour and alpha keys as two separate lists, blending
 * between keys or holding each one according to its mode. Most tests share a red to blue gradient
 * whose alpha fades out by the middle, so a mix-up of the lists shows in the result. Gradients
 * with default keys or with none evaluate to opaque white.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "Engine/Animation/Gradient.h"

using Engine::Gradient;
using Engine::GradientMode;

namespace {

void ExpectColor(const glm::vec4& actual, const glm::vec4& expected) {
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << "channel " << i;
}

Gradient RedToBlue(GradientMode mode) {
    Gradient gradient;
    // The colour keys are passed latest first, so the tests also need them sorted. Alpha falls
    // from 1 at time 0 to 0 at 0.5.
    gradient.SetKeys({{{0, 0, 1}, 1.0f}, {{1, 0, 0}, 0.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    gradient.SetMode(mode);
    return gradient;
}

}  // namespace

TEST(Gradient, DefaultsToOpaqueWhiteInBlendMode) {
    const Gradient gradient;
    EXPECT_EQ(gradient.Mode(), GradientMode::Blend);
    ASSERT_EQ(gradient.ColorKeys().size(), 2u);
    ASSERT_EQ(gradient.AlphaKeys().size(), 2u);
    EXPECT_EQ(gradient.ColorKeys()[1].time, 1.0f);
    ExpectColor(gradient.Evaluate(0.3f), {1, 1, 1, 1});
}

TEST(Gradient, SetsBothKeyListsTogetherInTimeOrder) {
    const Gradient gradient = RedToBlue(GradientMode::Blend);
    EXPECT_EQ(gradient.ColorKeys()[0].color, glm::vec3(1, 0, 0));
    EXPECT_EQ(gradient.ColorKeys()[1].time, 1.0f);
    EXPECT_EQ(gradient.AlphaKeys()[1].alpha, 0.0f);
}

TEST(Gradient, BlendsLinearlyAndHoldsOutsideItsKeys) {
    const Gradient gradient = RedToBlue(GradientMode::Blend);
    // A quarter of the way in colour is halfway through the alpha fade.
    ExpectColor(gradient.Evaluate(0.25f), {0.75f, 0, 0.25f, 0.5f});
    ExpectColor(gradient.Evaluate(0.75f), {0.25f, 0, 0.75f, 0.0f});
    ExpectColor(gradient.Evaluate(-1.0f), {1, 0, 0, 1});
    ExpectColor(gradient.Evaluate(2.0f), {0, 0, 1, 0});
}

TEST(Gradient, FixedModeHoldsEachKeyUntilTheNext) {
    const Gradient gradient = RedToBlue(GradientMode::Fixed);
    ExpectColor(gradient.Evaluate(0.25f), {1, 0, 0, 1});
    // Alpha has reached its second key, while the colour waits for its own at 1.
    ExpectColor(gradient.Evaluate(0.5f), {1, 0, 0, 0});
    ExpectColor(gradient.Evaluate(0.999f), {1, 0, 0, 0});
    ExpectColor(gradient.Evaluate(1.0f), {0, 0, 1, 0});
}

TEST(Gradient, WithoutKeysIsOpaqueWhite) {
    Gradient gradient;
    gradient.SetKeys({}, {});
    ExpectColor(gradient.Evaluate(0.5f), {1, 1, 1, 1});
}
