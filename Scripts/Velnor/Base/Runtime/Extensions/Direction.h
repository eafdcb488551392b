#pragma once
#include <cstdint>

namespace Velnor::Base::Runtime::Extensions {

// One of the four screen directions; the values are stored in content, so they never change.
enum class Direction : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

}  // namespace Velnor::Base::Runtime::Extensions
