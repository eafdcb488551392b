#pragma once
#include <cstddef>
#include <cstdint>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/RuntimeService.h"
#include "Engine/Core/WalkedList.h"

namespace Engine {

class Animator;

// Steps every enabled Animator once per frame, in the animation phase, in the order they were enabled.
// Animators enabled during the walk are first stepped in the next frame; ones disabled during it are not
// stepped again.
class AnimatorSystem final : public RuntimeService, public FrameSystem {
public:
    void Step(float deltaTime) override;
    std::size_t Count() const { return animators.Count(); }

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);
    // Room for `count` more animators on top of those reserved before and those in the list.
    void Reserve(std::size_t count);

    // Each animator remembers its index, so that disabling costs no search.
    struct SlotTracker {
        void operator()(Animator* animator, std::int32_t index) const;
    };
    WalkedList<Animator*, WalkAdditions::NextWalk, SlotTracker> animators;
    std::size_t reserved = 0;
};

}  // namespace Engine
