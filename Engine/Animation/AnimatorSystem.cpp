/*
 * Keeps the list of animators and steps them in one walk, with each animator's systemSlot as the
 * link between the two: SlotTracker writes it, Add and Remove read it.
 */
#include "Engine/Animation/AnimatorSystem.h"

#include <exception>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

void AnimatorSystem::SlotTracker::operator()(Animator* animator, std::int32_t index) const {
    animator->systemSlot = index;
}

void AnimatorSystem::Step(float deltaTime) {
    animators.Walk([deltaTime](Animator* animator) {
        try {
            // Caught per animator, so that one that throws is logged and the walk goes on to the
            // next.
            animator->Step(deltaTime);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    });
}

void AnimatorSystem::Add(Animator& animator) {
    // A slot of 0 or more means already listed, so a repeated Add makes no second entry.
    if (animator.systemSlot < 0)
        animators.Add(&animator);
}

void AnimatorSystem::Reserve(std::size_t count) {
    reserved += count;
    // With 10 slots in use, Reserve(5) and then Reserve(3) ask for 15 and then 18.
    animators.Reserve(animators.SlotCount() + reserved);
}

void AnimatorSystem::Remove(Animator& animator) {
    if (animator.systemSlot >= 0)
        animators.RemoveAt(static_cast<std::size_t>(animator.systemSlot));
}

}  // namespace Engine
