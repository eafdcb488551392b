#pragma once
#include "Velnor/Base/Values/BaseValue.h"

namespace Velnor::Base::Values {

// A value asset sharing a float.
class FloatValue : public BaseValue<float> {
public:
    FloatValue() = default;
    explicit FloatValue(float stored) : BaseValue(stored) {}
};

}  // namespace Velnor::Base::Values
