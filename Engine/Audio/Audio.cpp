/*
 * Forwards static calls to the AudioService of the current Runtime, which is looked up anew on
 * each call rather than kept here.
 */
#include "Engine/Audio/Audio.h"

#include "Engine/Audio/AudioService.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

AudioService& Audio::Service() {
    return Runtime::Current().Service<AudioService>();
}

void Audio::Play(std::string_view name) {
    Service().Play(name);
}

void Audio::SetMuted(bool value) {
    Service().SetMuted(value);
}

bool Audio::Muted() {
    return Service().Muted();
}

}  // namespace Engine
