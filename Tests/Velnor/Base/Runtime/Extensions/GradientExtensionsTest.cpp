/*
 * Checks that Reverse returns a gradient whose color and alpha keys run in the opposite order,
 * each at one minus its old time, and that the source is left unchanged.
 */
#include <gtest/gtest.h>

#include "Engine/Animation/Gradient.h"
#include "Velnor/Base/Extensions/GradientExtensions.h"

using Engine::Gradient;
using Velnor::Base::Runtime::Extensions::GradientExtensions;

TEST(GradientExtensions, ReverseRunsBothKeyListsBackward) {
    Gradient source;
    // The two lists differ in length and in times, so mixing them up would show. The color key at
    // 0.25 must come out first, at 0.75.
    source.SetKeys({{{1, 0, 0}, 0.0f}, {{0, 0, 1}, 0.25f}}, {{1.0f, 0.0f}, {0.5f, 0.4f}, {0.2f, 0.9f}});
    source.SetMode(Engine::GradientMode::Fixed);
    const Gradient before = source;

    const Gradient reversed = GradientExtensions::Reverse(source);

    ASSERT_EQ(reversed.ColorKeys().size(), 2u);
    EXPECT_EQ(reversed.ColorKeys()[0].color, glm::vec3(0, 0, 1));
    EXPECT_EQ(reversed.ColorKeys()[0].time, 0.75f);
    EXPECT_EQ(reversed.ColorKeys()[1].color, glm::vec3(1, 0, 0));
    EXPECT_EQ(reversed.ColorKeys()[1].time, 1.0f);
    ASSERT_EQ(reversed.AlphaKeys().size(), 3u);
    EXPECT_EQ(reversed.AlphaKeys()[0].alpha, 0.2f);
    // Written as the same float subtraction because 1.0f - 0.9f is not exactly 0.1f and EXPECT_EQ
    // allows no tolerance.
    EXPECT_EQ(reversed.AlphaKeys()[0].time, 1.0f - 0.9f);
    EXPECT_EQ(reversed.AlphaKeys()[1].alpha, 0.5f);
    EXPECT_EQ(reversed.AlphaKeys()[1].time, 1.0f - 0.4f);
    EXPECT_EQ(reversed.AlphaKeys()[2].alpha, 1.0f);
    EXPECT_EQ(reversed.AlphaKeys()[2].time, 1.0f);
    EXPECT_EQ(reversed.Mode(), Engine::GradientMode::Blend);  // settings are not copied
    EXPECT_EQ(source, before);
}

TEST(GradientExtensions, ReverseOfAGradientWithoutKeysHasNone) {
    Gradient source;
    source.SetKeys({}, {});
    const Gradient reversed = GradientExtensions::Reverse(source);
    EXPECT_TRUE(reversed.ColorKeys().empty());
    EXPECT_TRUE(reversed.AlphaKeys().empty());
}
