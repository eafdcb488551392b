#pragma once
#include <string>

namespace Engine {

template <class T>
class TypeBuilder;

// A state of an AnimatorController: plays the controller's clip named `clip` (none when empty) at `speed`
// times its pace, once (holding its last pose) or looping.
struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1.0f;
    bool loop = false;

    static void Describe(TypeBuilder<AnimatorState>& type);
};

}  // namespace Engine
