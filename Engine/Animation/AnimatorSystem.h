#pragma once
#include <cstddef>
#include <vector>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

class Animator;

// Steps every enabled Animator once per frame, in the animation phase, in the order they were enabled.
// Animators enabled during the walk are stepped by it; ones disabled during it are not.
class AnimatorSystem final : public RuntimeService, public FrameSystem {
public:
    void Step(float deltaTime) override;
    std::size_t Count() const { return animators.size() - holes; }

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void CompactWhenIdle();

    std::vector<Animator*> animators;
    std::size_t holes = 0;
    int walking = 0;
};

}  // namespace Engine
