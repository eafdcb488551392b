/*
 * Builds a pose from explicit parts or by sampling a transform, and gives content the two field
 * names a pose is stored under.
 */
#include "Velnor/Base/Values/PositionAndRotation.h"

#include "Engine/Content/TypeBuilder.h"

#include "Engine/Core/Transform.h"

namespace Velnor::Base::Values {

PositionAndRotation::PositionAndRotation(const glm::vec3& position, const glm::quat& rotation)
    : position(position), rotation(rotation) {}

// Both initialisers test the same space, so position and rotation come from one frame; a value
// other than Self reads the world pose.
PositionAndRotation::PositionAndRotation(const Engine::Transform& t, Engine::Space space)
    : position(space == Engine::Space::Self ? t.LocalPosition() : t.Position()),
      rotation(space == Engine::Space::Self ? t.LocalRotation() : t.Rotation()) {}

void PositionAndRotation::Describe(Engine::TypeBuilder<PositionAndRotation>& type) {
    type.Field<&PositionAndRotation::position>("position").Field<&PositionAndRotation::rotation>("rotation");
}

}  // namespace Velnor::Base::Values
