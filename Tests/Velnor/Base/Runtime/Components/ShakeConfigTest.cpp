/*
 * Pins the values a default-constructed shake entry holds, so a changed default fails here instead
 * of silently altering untouched entries.
 */
#include "Velnor/Base/Components/ShakeConfig.h"

#include <gtest/gtest.h>

TEST(ShakeConfig, ANewEntryHoldsTheDefaultShakeAndNoKey) {
    const Velnor::Base::ShakeConfig config;
    EXPECT_TRUE(config.key.empty());
    EXPECT_FLOAT_EQ(config.fullDuration, 1.0f);
    EXPECT_EQ(config.fullStrength, glm::vec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(config.vibrato, 90);
    EXPECT_FLOAT_EQ(config.randomness, 90.0f);
    EXPECT_TRUE(config.fadeOut);
}
