#pragma once
#include <glm/vec4.hpp>

#include "Velnor/Base/Values/BaseValue.h"

namespace Velnor::Base::Values {

// A value asset sharing an RGBA colour (x, y, z, w hold r, g, b, a).
class ColorValue : public BaseValue<glm::vec4> {
public:
    ColorValue() = default;
    explicit ColorValue(glm::vec4 stored) : BaseValue(stored) {}
};

}  // namespace Velnor::Base::Values
