#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/PoseWatch.h"
#include "Engine/Core/RecycledAllocator.h"
#include "Engine/Core/Scene.h"

namespace Engine {

enum class Space { World = 0, Self = 1 };

// Position, rotation and scale of a scene object, and its place in the hierarchy. Every scene object has
// exactly one. Y is up, Z forward, X right; forward is the rotation applied to (0, 0, 1).
class Transform final : public Component {
public:
    const glm::vec3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& value) {
        localPosition = value;
        PoseChanged();
    }
    const glm::quat& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& value) {
        localRotation = value;
        PoseChanged();
    }
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& value) {
        localScale = value;
        PoseChanged();
    }

    ~Transform() override;

    glm::vec3 Position() const { return glm::vec3(World().matrix[3]); }
    void SetPosition(const glm::vec3& world);
    const glm::quat& Rotation() const { return World().rotation; }
    void SetRotation(const glm::quat& world);
    // The world scale as the product of the scales up the hierarchy (exact without skew).
    const glm::vec3& LossyScale() const { return World().scale; }
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    glm::mat4 LocalMatrix() const;
    const glm::mat4& LocalToWorldMatrix() const { return World().matrix; }
    const glm::mat4& WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    Transform* Parent() const { return parent; }
    // nullptr makes it a root of its scene. With worldPositionStays the world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& Root();
    bool IsChildOf(const Transform& other) const;

    std::size_t ChildCount() const { return children.size(); }
    // Throws std::out_of_range for an index outside [0, ChildCount()).
    Transform& GetChild(std::size_t index) const;
    const TransformList& Children() const { return children; }
    // A direct child by exact name; "a/b" walks down a path. nullptr when not found.
    Transform* Find(std::string_view path) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Changes whenever this transform's world pose may have changed: its own local pose, or the pose or
    // parent of any transform above it. Compare it with a value read earlier to skip unchanged work.
    std::uint64_t Version() const {
        World();
        return version;
    }

    // A system's mark, told when the world pose changes; a watch must be removed before it is destroyed.
    void AddWatch(PoseWatch& watch);
    void RemoveWatch(PoseWatch& watch);

private:
    friend class Runtime;
    friend class SceneObject;
    struct WorldPose {
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };

    TransformList& Siblings() const;
    const WorldPose& World() const {
        if (worldStale)
            RefreshWorld();
        return world;
    }
    void RefreshWorld() const;
    // Marks this transform's world pose, and those below it, stale and tells their watches.
    void PoseChanged();
    void MarkStale();
    void TellWatches();

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    Transform* parent = nullptr;
    TransformList children;
    RecycledVector<PoseWatch*> watches;
    // A stale transform's descendants are stale too, so marking a subtree stops at stale ones.
    mutable WorldPose world;
    mutable glm::mat4 inverseWorld{1.0f};
    std::uint64_t version = 0;
    mutable bool worldStale = true;
    mutable bool inverseStale = true;
};

}  // namespace Engine
