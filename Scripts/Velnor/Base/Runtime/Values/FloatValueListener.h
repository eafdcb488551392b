#pragma once
#include "Velnor/Base/Values/BaseValueListener.h"
#include "Velnor/Base/Values/FloatValue.h"

namespace Velnor::Base::Values {

// Forwards the writes made to its FloatValue to this component's event while it is enabled.
class FloatValueListener : public BaseValueListener<float, FloatValue> {};

}  // namespace Velnor::Base::Values
