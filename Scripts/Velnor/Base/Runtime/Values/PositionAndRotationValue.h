#pragma once
#include "Scripts/Velnor/Base/Runtime/Values/BaseValue.h"
#include "Scripts/Velnor/Base/Runtime/Values/PositionAndRotation.h"

namespace Velnor::Base::Values {

// A value asset sharing a pose: a position and a rotation.
class PositionAndRotationValue : public BaseValue<PositionAndRotation> {
public:
    PositionAndRotationValue() = default;
    explicit PositionAndRotationValue(PositionAndRotation stored) : BaseValue(stored) {}
};

}  // namespace Velnor::Base::Values
