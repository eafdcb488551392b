#pragma once
#include "Velnor/Base/Values/BaseValueListener.h"
#include "Velnor/Base/Values/PositionAndRotationValue.h"

namespace Velnor::Base::Values {

// Forwards the writes made to its PositionAndRotationValue to this component's event while it is enabled.
class PositionAndRotationValueListener
    : public BaseValueListener<PositionAndRotation, PositionAndRotationValue> {};

}  // namespace Velnor::Base::Values
