#pragma once
#include "Velnor/Base/Values/BaseValue.h"
#include "Velnor/Base/Values/PositionAndRotation.h"

namespace Velnor::Base::Values {

// A value asset sharing a pose: a position and a rotation.
class PositionAndRotationValue : public BaseValue<PositionAndRotation> {
public:
    PositionAndRotationValue() = default;
    explicit PositionAndRotationValue(PositionAndRotation stored) : BaseValue(stored) {}
};

}  // namespace Velnor::Base::Values
