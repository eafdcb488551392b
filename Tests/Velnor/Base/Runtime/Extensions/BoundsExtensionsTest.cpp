/*
 * Checks the flattening of 3D bounds into rectangles, on the ground plane with z as the
 * rectangle's y and on the upright plane with x and y. Ordinary, empty and very large bounds are
 * covered.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Rect.h"
#include "Engine/Rendering/Bounds.h"
#include "Velnor/Base/Extensions/BoundsExtensions.h"

using Engine::Bounds;
using Engine::Rect;
using Velnor::Base::Runtime::Extensions::BoundsExtensions;

TEST(BoundsExtensions, RectsSpanTheBoundsOnTheirPlane) {
    struct Case {
        Bounds bounds;
        Rect xz;
        Rect xy;
    };
    const Case cases[] = {
        {{{1, 2, 3}, {1, 1, 2}}, {0, 1, 2, 4}, {0, 1, 2, 2}},
        {{{0, 0, 0}, {0, 0, 0}}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {{{-5, 10, 2}, {0.5f, 3, 1.5f}}, {-5.5f, 0.5f, 1, 3}, {-5.5f, 7, 1, 6}},
    };
    // In the last case x runs from -5 - 0.5 = -5.5 with width 1, and z from 2 - 1.5 = 0.5 with
    // depth 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "center " << c.bounds.center.x << ", " << c.bounds.center.y << ", "
                                        << c.bounds.center.z);
        EXPECT_EQ(BoundsExtensions::RectXZ(c.bounds), c.xz);
        EXPECT_EQ(BoundsExtensions::RectXY(c.bounds), c.xy);
    }
}

TEST(BoundsExtensions, SizeIsMaxMinusMinNotTwiceTheExtents) {
    // 1e8 + 1 rounds to 1e8 in floats, so the far edge and the size lose the extent.
    const Bounds bounds{{1e8f, 0, 0}, {1, 0, 0}};
    const Rect rect = BoundsExtensions::RectXZ(bounds);
    EXPECT_EQ(rect.x, 1e8f);
    EXPECT_EQ(rect.width, 0.0f);
}
