/*
 * Checks that GetMask turns layer numbers into a bit set and that GetMaskExcluding returns its
 * complement.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Velnor/Base/Extensions/LayerMaskHelper.h"

using Velnor::Base::Runtime::Extensions::LayerMaskHelper;

TEST(LayerMaskHelper, GetMaskSetsListedLayersAndSkipsOutOfRange) {
    struct Case {
        std::vector<std::int32_t> layers;
        std::uint32_t expected;
    };
    // Bits 0, 3 and 31 add up to 0x1 + 0x8 + 0x80000000 = 0x80000009, with 32 and -1 dropped; a
    // repeated 5 sets its bit once.
    const Case cases[] = {
        {{}, 0u},
        {{0, 3, 31, 32, -1}, 0x80000009u},
        {{5, 5}, 0x20u},
        {{INT32_MIN, 100}, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layers " << testing::PrintToString(c.layers));
        EXPECT_EQ(static_cast<std::uint32_t>(LayerMaskHelper::GetMask(c.layers)), c.expected);
        EXPECT_EQ(static_cast<std::uint32_t>(LayerMaskHelper::GetMaskExcluding(c.layers)), ~c.expected);
    }
}

TEST(LayerMaskHelper, ExcludingNothingIsEveryLayer) {
    EXPECT_EQ(LayerMaskHelper::GetMaskExcluding({}), -1);
}
