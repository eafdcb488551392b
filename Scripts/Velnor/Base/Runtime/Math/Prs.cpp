/*
 * Copies a transform's values at the time of the call, so later moves do not show. One test picks
 * all three parts, so world and local values never mix.
 */
#include "Velnor/Base/Math/Prs.h"

namespace Velnor::Base::Runtime::Math {

Prs::Prs(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale)
    : position(position), rotation(rotation), scale(scale) {}

Prs::Prs(const Engine::Transform& transform, Engine::Space space)
    : Prs(space == Engine::Space::World
              ? Prs(transform.Position(), transform.Rotation(), transform.LossyScale())
              : Prs(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale())) {}

}  // namespace Velnor::Base::Runtime::Math
