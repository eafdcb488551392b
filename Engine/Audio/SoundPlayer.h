#pragma once
#include <string>

#include "Engine/Core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Lets content play sounds: timeline markers, animation events and button calls reach Play or PlaySound
// on the object that carries this component.
class SoundPlayer : public Component {
public:
    std::string sound;  // authored; the name Play plays

    void Play();
    void PlaySound(std::string name);

    static void Describe(TypeBuilder<SoundPlayer>& type);
};

}  // namespace Engine
