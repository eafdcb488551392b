#pragma once
#include <string>
#include <vector>

#include "Engine/Animation/AnimatorCondition.h"

namespace Engine {

template <class T>
class TypeBuilder;

// A way from one state (or from any state) to another. It is taken when every condition holds and, with
// an exit time, once the source state's normalized time reaches `exitTime` (in a looping state, each
// time it passes exitTime plus a whole number of loops). Taking it consumes the triggers its conditions
// test. The destination starts at `offset` (normalized) and blends in over `duration` seconds.
struct AnimatorTransition {
    std::string from;  // ignored when fromAnyState
    bool fromAnyState = false;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;            // normalized time of the source state
    float duration = 0.0f;            // seconds
    float offset = 0.0f;              // normalized time of the destination
    bool canTransitionToSelf = true;  // for any-state transitions: also when already in `to`

    static void Describe(TypeBuilder<AnimatorTransition>& type);
};

}  // namespace Engine
