#pragma once
#include <glm/vec3.hpp>

#include "Velnor/Base/Values/BaseValue.h"

namespace Velnor::Base::Values {

// A value asset sharing a 3-component vector.
class Vector3Value : public BaseValue<glm::vec3> {
public:
    Vector3Value() = default;
    explicit Vector3Value(glm::vec3 stored) : BaseValue(stored) {}
};

}  // namespace Velnor::Base::Values
