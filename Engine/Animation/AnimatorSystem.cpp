#include "Engine/Animation/AnimatorSystem.h"

#include <exception>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Log.h"

namespace Engine {

void AnimatorSystem::Step(float deltaTime) {
    ++walking;
    for (std::size_t i = 0; i < animators.size(); ++i) {
        Animator* animator = animators[i];
        if (!animator)
            continue;
        try {
            animator->Step(deltaTime);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    --walking;
    CompactWhenIdle();
}

void AnimatorSystem::Add(Animator& animator) {
    if (animator.systemSlot >= 0)
        return;
    animator.systemSlot = static_cast<std::int32_t>(animators.size());
    animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    if (animator.systemSlot < 0)
        return;
    animators[static_cast<std::size_t>(animator.systemSlot)] = nullptr;
    animator.systemSlot = -1;
    ++holes;
    CompactWhenIdle();
}

void AnimatorSystem::CompactWhenIdle() {
    if (walking > 0 || holes == 0)
        return;
    std::size_t kept = 0;
    for (Animator* animator : animators) {
        if (!animator)
            continue;
        animator->systemSlot = static_cast<std::int32_t>(kept);
        animators[kept++] = animator;
    }
    animators.resize(kept);
    holes = 0;
}

}  // namespace Engine
