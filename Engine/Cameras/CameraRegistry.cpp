/*
 * Keeps an unsorted list of camera pointers and finds the main camera with one linear scan that
 * holds on to the earliest eligible one. Hierarchy order is worked out pairwise from the
 * transforms as they stand at each call, so the list's own order has no effect. Cameras sharing an
 * object compare by component index, others by their transforms.
 */
#include "Engine/Cameras/CameraRegistry.h"

#include <algorithm>

#include "Engine/Cameras/Camera.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {
namespace {

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* up = transform.Parent(); up; up = up->Parent())
        ++depth;
    return depth;
}

const Transform& Ancestor(const Transform& transform, int levels) {
    const Transform* up = &transform;
    for (int i = 0; i < levels; ++i)
        up = up->Parent();
    return *up;
}

int RootIndex(const Transform& root) {
    const auto& roots = root.sceneObject().scene().Roots();
    // A root that is not in the list gets the list's size, and so sorts after the others.
    return static_cast<int>(std::find(roots.begin(), roots.end(), &root) - roots.begin());
}

// Pre-order comparison of two different transforms, without building their paths.
bool TransformBefore(const Transform& a, const Transform& b) {
    const int depthA = Depth(a);
    const int depthB = Depth(b);
    // Only the deeper side climbs: with depths 5 and 3, x goes up 2 levels and y none.
    const Transform* x = &Ancestor(a, std::max(0, depthA - depthB));
    const Transform* y = &Ancestor(b, std::max(0, depthB - depthA));
    if (x == y)  // one contains the other: the ancestor comes first
        return depthA < depthB;
    // From equal depth both sides run out of parents together, so the loop ends at siblings or at
    // two roots without stepping past either.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    if (x->Parent())
        return x->SiblingIndex() < y->SiblingIndex();
    Scene& sceneX = x->sceneObject().scene();
    if (&sceneX != &y->sceneObject().scene())
        return &sceneX == &Runtime::Current().ActiveScene();
    return RootIndex(*x) < RootIndex(*y);
}

int ComponentIndex(const Component& component) {
    int index = 0;
    for (const auto& owned : component.sceneObject().Components()) {
        if (owned.get() == &component)
            return index;
        ++index;
    }
    return -1;
}

bool Before(const Camera& a, const Camera& b) {
    if (&a.sceneObject() == &b.sceneObject())
        return ComponentIndex(a) < ComponentIndex(b);
    return TransformBefore(a.transform(), b.transform());
}

}  // namespace

void CameraRegistry::Add(Camera& camera) {
    cameras.push_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) {
    std::erase(cameras, &camera);
}

Camera* CameraRegistry::Main() const {
    Camera* best = nullptr;
    for (Camera* camera : cameras) {
        if (!camera->IsAlive() || !camera->IsMain() || !camera->IsActiveAndEnabled())
            continue;
        // Eligibility is tested first, so the costlier order comparison runs only between
        // candidates.
        if (!best || Before(*camera, *best))
            best = camera;
    }
    return best;
}

}  // namespace Engine
