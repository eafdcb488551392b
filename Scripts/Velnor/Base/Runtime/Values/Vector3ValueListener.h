#pragma once
#include "Velnor/Base/Values/BaseValueListener.h"
#include "Velnor/Base/Values/Vector3Value.h"

namespace Velnor::Base::Values {

// Forwards the writes made to its Vector3Value to this component's event while it is enabled.
class Vector3ValueListener : public BaseValueListener<glm::vec3, Vector3Value> {};

}  // namespace Velnor::Base::Values
