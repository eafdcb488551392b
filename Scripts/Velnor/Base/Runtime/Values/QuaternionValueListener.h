#pragma once
#include "Velnor/Base/Values/BaseValueListener.h"
#include "Velnor/Base/Values/QuaternionValue.h"

namespace Velnor::Base::Values {

// Forwards the writes made to its QuaternionValue to this component's event while it is enabled.
class QuaternionValueListener : public BaseValueListener<glm::quat, QuaternionValue> {};

}  // namespace Velnor::Base::Values
