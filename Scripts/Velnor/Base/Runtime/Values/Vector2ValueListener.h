#pragma once
#include "Velnor/Base/Values/BaseValueListener.h"
#include "Velnor/Base/Values/Vector2Value.h"

namespace Velnor::Base::Values {

// Forwards the writes made to its Vector2Value to this component's event while it is enabled.
class Vector2ValueListener : public BaseValueListener<glm::vec2, Vector2Value> {};

}  // namespace Velnor::Base::Values
