/*
 * Listens for lifted fingers while enabled and reports those that were short and still enough as
 * taps.
 */
#include "Engine/Input/TapSource.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Input/InputSystem.h"

namespace Engine {

void TapSource::OnEnable() {
    InputSystem::Current().AddTapSource(*this);
}

void TapSource::OnDisable() {
    InputSystem::Current().RemoveTapSource(*this);
}

void TapSource::FingerLifted(const Finger& finger) {
    if (finger.Age() > maxTapDuration || finger.MaxDistanceFromStart() > maxTapDistance)
        return;
    // Listeners take a mutable reference, so they share this copy and cannot alter the finger that
    // InputSystem offers to the other sources.
    Finger tapped = finger;
    onFingerTap.Invoke(tapped);
}

void TapSource::Describe(TypeBuilder<TapSource>& type) {
    type.Name("Engine::TapSource")
        .Field<&TapSource::maxTapDuration>("maxTapDuration")
        .Field<&TapSource::maxTapDistance>("maxTapDistance")
        .Field<&TapSource::onFingerTap>("onFingerTap");
}

}  // namespace Engine
