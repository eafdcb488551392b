#pragma once
#include "Velnor/Base/Values/BaseValue.h"

namespace Velnor::Base::Values {

// A value asset sharing a flag.
class BoolValue : public BaseValue<bool> {
public:
    BoolValue() = default;
    explicit BoolValue(bool stored) : BaseValue(stored) {}
};

}  // namespace Velnor::Base::Values
