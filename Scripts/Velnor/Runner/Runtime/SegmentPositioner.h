#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Runner {

// Two authored numbers of a runner segment; nothing in the game reads them.
class SegmentPositioner : public Engine::Component {
public:
    float position = 0.0f;  // authored
    float x = 0.0f;         // authored

    static void Describe(Engine::TypeBuilder<SegmentPositioner>& type);
};

}  // namespace Velnor::Runner
