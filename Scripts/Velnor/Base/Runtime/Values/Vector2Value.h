#pragma once
#include <glm/vec2.hpp>

#include "Velnor/Base/Values/BaseValue.h"

namespace Velnor::Base::Values {

// A value asset sharing a 2-component vector, such as the hand overlay's position.
class Vector2Value : public BaseValue<glm::vec2> {
public:
    Vector2Value() = default;
    explicit Vector2Value(glm::vec2 stored) : BaseValue(stored) {}
};

}  // namespace Velnor::Base::Values
