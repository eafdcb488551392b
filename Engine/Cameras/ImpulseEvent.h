#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "Engine/Cameras/ImpulseSignal.h"
#include "Engine/Core/LayerMask.h"
#include "Engine/Core/Ref.h"

namespace Engine {

class ImpulseSource;

// One impulse on its way: the signal as the source had it when it fired, where and how hard.
struct ImpulseEvent {
    ImpulseSignal signal;
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    double startTime = 0.0;  // game time, seconds
    std::uint32_t seed = 0;
    LayerMask channel;
    Ref<ImpulseSource> source;

    bool FinishedAt(double now) const { return now - startTime >= signal.duration; }
};

}  // namespace Engine
