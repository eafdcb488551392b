/*
 * Stores an oriented box's values as given, without normalising the rotation; the shorter
 * constructor delegates with the identity quaternion, w first.
 */
#include "Velnor/Base/Math/Box.h"

namespace Velnor::Base::Runtime::Math {

Box::Box(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation)
    : halfExtents(halfExtents), center(center), rotation(orientation) {}

Box::Box(const glm::vec3& center, const glm::vec3& halfExtents)
    : Box(center, halfExtents, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {}

}  // namespace Velnor::Base::Runtime::Math
