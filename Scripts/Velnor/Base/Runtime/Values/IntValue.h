#pragma once
#include <cstdint>

#include "Velnor/Base/Values/BaseValue.h"

namespace Velnor::Base::Values {

// A value asset sharing a 32-bit integer, such as the loot counter.
class IntValue : public BaseValue<std::int32_t> {
public:
    IntValue() = default;
    explicit IntValue(std::int32_t stored) : BaseValue(stored) {}
};

}  // namespace Velnor::Base::Values
