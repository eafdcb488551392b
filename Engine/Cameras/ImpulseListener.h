#pragma once
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/LayerMask.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Makes the VirtualCamera on its object shake with the impulses that reach it: their sum is added to the
// camera's output state, which brains show, while the camera's own state stays as its targets make it.
// An impulse reaches the listener when its channel is in the mask; with a range, it fades with the
// distance d from where it was fired as (1 - d / range)^2 and is not felt from range on.
class ImpulseListener : public Component {
public:
    LayerMask ChannelMask() const { return channelMask; }
    void SetChannelMask(LayerMask value) { channelMask = value; }
    float Gain() const { return gain; }
    void SetGain(float value) { gain = value; }
    // World units; 0: every impulse at full strength, however far.
    float Range() const { return range; }
    void SetRange(float value) { range = value; }

    // The displacement the unfinished impulses cause now at `position` (world).
    glm::vec3 Offset(const glm::vec3& position) const;

    static void Describe(TypeBuilder<ImpulseListener>& type);

private:
    LayerMask channelMask = LayerMask::Everything();
    float gain = 1.0f;
    float range = 0.0f;  // world units
};

}  // namespace Engine
