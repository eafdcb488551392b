/*
 * Decides whether two directions face each other by switching on the first and comparing the
 * second with its single partner.
 */
#include "Velnor/Base/Extensions/DirectionHelper.h"

namespace Velnor::Base::Runtime::Extensions {

bool DirectionHelper::IsOpposite(Direction dir1, Direction dir2) {
    switch (dir1) {
        case Direction::Up:
            return dir2 == Direction::Down;
        case Direction::Down:
            return dir2 == Direction::Up;
        case Direction::Left:
            return dir2 == Direction::Right;
        case Direction::Right:
            return dir2 == Direction::Left;
    }
    // Reached only when dir1 holds a number outside the four enumerators, such as 7 cast to
    // Direction.
    return false;
}

}  // namespace Velnor::Base::Runtime::Extensions
