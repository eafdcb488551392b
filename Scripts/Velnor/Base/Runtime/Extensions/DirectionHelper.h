#pragma once
#include "Velnor/Base/Extensions/Direction.h"

namespace Velnor::Base::Runtime::Extensions {

class DirectionHelper {
public:
    // True only for {Up, Down} and {Left, Right}, in either order.
    static bool IsOpposite(Direction dir1, Direction dir2);
};

}  // namespace Velnor::Base::Runtime::Extensions
