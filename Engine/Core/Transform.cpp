/*
 * Keeps a local pose per transform and works out the world pose only when it is read. A change
 * marks the transform and its descendants stale, raises their versions and queues their watches;
 * the next read refreshes from the nearest fresh ancestor downwards. Marking relies on one rule:
 * below a stale transform everything is stale already. World setters convert into the parent's
 * space and end in the local setters, so they pass through the same marking.
 */
#include "Engine/Core/Transform.h"

#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

// A point is scaled, then rotated, then moved: with position (5, 0, 0), no rotation and scale 2,
// (1, 0, 0) lands on (7, 0, 0).
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), localPosition);
    matrix *= glm::mat4_cast(localRotation);
    return glm::scale(matrix, localScale);
}

Transform::~Transform() {
    for (PoseWatch* watch : watches)
        watch->Withdraw();
}

void Transform::RefreshWorld() const {
    if (parent) {
        // Refreshes the parent first if it is stale, so a fresh child never sits below a stale
        // parent.
        const WorldPose& above = parent->World();
        world.matrix = above.matrix * LocalMatrix();
        world.rotation = above.rotation * localRotation;
        world.scale = above.scale * localScale;
    } else {
        world.matrix = LocalMatrix();
        world.rotation = localRotation;
        world.scale = localScale;
    }
    worldStale = false;
    // The inverse is left until WorldToLocalMatrix asks for it, as many poses are read without it.
    inverseStale = true;
}

const glm::mat4& Transform::WorldToLocalMatrix() const {
    const glm::mat4& matrix = LocalToWorldMatrix();
    if (inverseStale) {
        inverseWorld = glm::inverse(matrix);
        inverseStale = false;
    }
    return inverseWorld;
}

void Transform::PoseChanged() {
    ++version;
    TellWatches();
    // The descendants of a stale transform are stale too, so there is nothing further to mark.
    if (worldStale)
        return;
    worldStale = true;
    for (Transform* child : children)
        child->MarkStale();
}

void Transform::MarkStale() {
    // No new version is needed here: Version() refreshes before it returns, so a transform still
    // stale has not had its version read since it was marked.
    if (worldStale)
        return;
    worldStale = true;
    ++version;
    TellWatches();
    for (Transform* child : children)
        child->MarkStale();
}

void Transform::TellWatches() {
    for (PoseWatch* watch : watches)
        watch->Queue();
}

void Transform::AddWatch(PoseWatch& watch) {
    watches.push_back(&watch);
    // Marking stops at stale transforms, so a stale one's watch must already be queued.
    if (worldStale)
        watch.Queue();
}

void Transform::RemoveWatch(PoseWatch& watch) {
    watch.Withdraw();
    std::erase(watches, &watch);
}

void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(parent ? glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(world, 1.0f)) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    // World rotation is the parent's times the local one, so the parent's inverse on the left
    // leaves the local part.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}
// Applies rotation only, so position and scale leave a direction's length unchanged.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldTarget - Position();
    // A target at this very position gives no direction to normalize, so the rotation stays as it
    // was.
    if (glm::dot(direction, direction) == 0.0f)
        return;
    // The left-handed form turns +Z towards the target, matching Forward().
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    Runtime::Current().Reparent(*this, newParent, worldPositionStays);
}

Transform& Transform::Root() {
    Transform* root = this;
    while (root->parent)
        root = root->parent;
    return *root;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* walk = this; walk; walk = walk->parent) {
        if (walk == &other)
            return true;
    }
    return false;
}

Transform& Transform::GetChild(std::size_t index) const {
    if (index >= children.size()) {
        throw std::out_of_range("Transform::GetChild: index " + std::to_string(index) + " of '" +
                                sceneObject().Name() + "', which has " + std::to_string(children.size()) +
                                " children; check ChildCount() first");
    }
    return *children[index];
}

// For "a/b" the head is "a" and the rest "b". Siblings may share a name, so when one "a" has no
// "b" the next "a" is tried.
Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children) {
        if (child->sceneObject().Name() != head)
            continue;
        if (slash == std::string_view::npos)
            return child;
        if (Transform* found = child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

TransformList& Transform::Siblings() const {
    return parent ? parent->children : sceneObject().scene().roots;
}

int Transform::SiblingIndex() const {
    const auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] == this)
            return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    const int last = static_cast<int>(siblings.size()) - 1;
    // Out-of-range indices are clamped: among 4 siblings, 9 becomes 3 and -2 becomes 0.
    const int target = index < 0 ? 0 : (index > last ? last : index);
    const int from = SiblingIndex();
    siblings.erase(siblings.begin() + from);
    // The target is the index after removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    siblings.insert(siblings.begin() + target, const_cast<Transform*>(this));
    if (target != from)
        ++Runtime::Current().structureVersion;
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

}  // namespace Engine
