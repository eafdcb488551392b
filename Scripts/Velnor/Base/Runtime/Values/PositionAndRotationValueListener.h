#pragma once
#include "Scripts/Velnor/Base/Runtime/Values/BaseValueListener.h"
#include "Scripts/Velnor/Base/Runtime/Values/PositionAndRotationValue.h"

namespace Velnor::Base::Values {

// Forwards the writes made to its PositionAndRotationValue to this component's event while it is enabled.
class PositionAndRotationValueListener
    : public BaseValueListener<PositionAndRotation, PositionAndRotationValue> {};

}  // namespace Velnor::Base::Values
