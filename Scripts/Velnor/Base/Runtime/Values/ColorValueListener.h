#pragma once
#include "Velnor/Base/Values/BaseValueListener.h"
#include "Velnor/Base/Values/ColorValue.h"

namespace Velnor::Base::Values {

// Forwards the writes made to its ColorValue to this component's event while it is enabled.
class ColorValueListener : public BaseValueListener<glm::vec4, ColorValue> {};

}  // namespace Velnor::Base::Values
