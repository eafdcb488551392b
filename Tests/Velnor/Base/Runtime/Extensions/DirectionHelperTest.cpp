/*
 * Pins the numeric values of Direction and checks IsOpposite over all sixteen ordered pairs, so
 * each direction is also tested against itself.
 */
#include <gtest/gtest.h>

#include "Velnor/Base/Extensions/DirectionHelper.h"

using Velnor::Base::Runtime::Extensions::Direction;
using Velnor::Base::Runtime::Extensions::DirectionHelper;

TEST(DirectionHelper, DirectionValuesAreFixed) {
    EXPECT_EQ(static_cast<int>(Direction::Up), 0);
    EXPECT_EQ(static_cast<int>(Direction::Down), 1);
    EXPECT_EQ(static_cast<int>(Direction::Left), 2);
    EXPECT_EQ(static_cast<int>(Direction::Right), 3);
}

TEST(DirectionHelper, OnlyUpDownAndLeftRightAreOpposite) {
    const Direction all[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};
    for (const Direction a : all) {
        for (const Direction b : all) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(a) << " vs " << static_cast<int>(b));
            // Folds the ordered pair into one number, a * 4 + b: Up/Down is 1, Down/Up is 4,
            // Left/Right is 2 * 4 + 3 = 11 and Right/Left is 14.
            const int pair = static_cast<int>(a) * 4 + static_cast<int>(b);
            const bool expected = pair == 1 || pair == 4 || pair == 11 || pair == 14;
            EXPECT_EQ(DirectionHelper::IsOpposite(a, b), expected);
        }
    }
}
