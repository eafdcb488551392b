/*
 * Checks that Mask takes the value stored in a LayerMask as a layer number, modulo 32, and returns
 * an integer with just that bit set.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Engine/Core/LayerMask.h"
#include "Velnor/Base/Extensions/LayerMaskExtensions.h"

using Velnor::Base::Runtime::Extensions::LayerMaskExtensions;

TEST(LayerMaskExtensions, MaskReadsTheStoredValueAsALayerNumber) {
    struct Case {
        std::uint32_t stored;
        std::int32_t expected;
    };
    // 33 mod 32 is 1, which gives 2; layer 31 lands on the sign bit, hence INT32_MIN.
    const Case cases[] = {
        {0, 1},          {8, 256},                            // the set holding layer 3, read as layer 8
        {31, INT32_MIN}, {33, 2},  {0xFFFFFFFFu, INT32_MIN},  // -1 as a signed value, 31 after mod 32
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        EXPECT_EQ(LayerMaskExtensions::Mask(Engine::LayerMask{c.stored}), c.expected);
    }
}
