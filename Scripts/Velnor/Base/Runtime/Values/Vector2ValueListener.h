#pragma once
#include "Scripts/Velnor/Base/Runtime/Values/BaseValueListener.h"
#include "Scripts/Velnor/Base/Runtime/Values/Vector2Value.h"

namespace Velnor::Base::Values {

// Forwards the writes made to its Vector2Value to this component's event while it is enabled.
class Vector2ValueListener : public BaseValueListener<glm::vec2, Vector2Value> {};

}  // namespace Velnor::Base::Values
