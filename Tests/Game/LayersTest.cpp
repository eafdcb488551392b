/*
 * Pins six layer constants as plain indices: UI has to equal 5, not the bit 1 << 5 = 32, so a
 * constant turned into a bit set fails its row.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Scripts/Layers.h"

using Velnor::Base::Layers;

TEST(Layers, HoldTheProjectsLayerNumbersNotBitSets) {
    struct Case {
        const char* name;
        Engine::LayerMask layer;
        std::uint32_t number;
    };
    const Case cases[] = {
        {"Default", Layers::Default, 0},
        {"TransparentFX", Layers::TransparentFX, 1},
        {"Ignore_Raycast", Layers::Ignore_Raycast, 2},
        {"Water", Layers::Water, 4},
        {"UI", Layers::UI, 5},
        {"UiCoinCounter", Layers::UiCoinCounter, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.layer.value, c.number);
    }
}
