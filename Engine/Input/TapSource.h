#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Input/Finger.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Reports finger taps: a finger lifted within maxTapDuration of going down that never strayed more than
// maxTapDistance from where it went down. Each tap is reported once, in FramePhase::Input, to OnFingerTap,
// while the component is enabled on an active object. A tap whose press a pointer consumer (a UI element)
// claimed is not reported.
class TapSource : public Component {
public:
    EventSink<Finger&> OnFingerTap() { return onFingerTap; }

    float MaxTapDuration() const { return maxTapDuration; }
    void SetMaxTapDuration(float seconds) { maxTapDuration = seconds; }
    float MaxTapDistance() const { return maxTapDistance; }
    void SetMaxTapDistance(float pixels) { maxTapDistance = pixels; }

    static void Describe(TypeBuilder<TapSource>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class InputSystem;
    void FingerLifted(const Finger& finger);

    float maxTapDuration = 0.3f;   // seconds from press to release, inclusive
    float maxTapDistance = 25.0f;  // screen pixels from the start position, inclusive
    Event<Finger&> onFingerTap;
};

}  // namespace Engine
