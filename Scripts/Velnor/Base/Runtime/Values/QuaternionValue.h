#pragma once
#include <glm/gtc/quaternion.hpp>

#include "Velnor/Base/Values/BaseValue.h"

namespace Velnor::Base::Values {

// A value asset sharing a rotation.
class QuaternionValue : public BaseValue<glm::quat> {
public:
    // The identity unless a stored value is given: an all-zero quaternion is no rotation.
    QuaternionValue() : BaseValue(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {}
    explicit QuaternionValue(glm::quat stored) : BaseValue(stored) {}
};

}  // namespace Velnor::Base::Values
