#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Transform;
enum class Space;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Base::Values {

// A pose: a position and a unit-quaternion rotation, copied by value.
struct PositionAndRotation {
    // The origin with no rotation.
    PositionAndRotation() = default;
    PositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    // The transform's local pose for Engine::Space::Self, its world pose for Engine::Space::World.
    PositionAndRotation(const Engine::Transform& t, Engine::Space space);

    bool operator==(const PositionAndRotation&) const = default;
    static void Describe(Engine::TypeBuilder<PositionAndRotation>& type);

    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Velnor::Base::Values
