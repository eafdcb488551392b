/*
 * Turns bus events and a key press into sounds, and keeps the audio's mute state in step with the
 * save. Waking adds the clips and connects both handlers, starting restores the stored mute state,
 * and each frame looks for a fresh key press. A toggle goes through SetMuted, which changes the
 * audio and the save together.
 */
#include "Scripts/SoundCues.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Input/Input.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/Events/DiceCharged.h"
#include "Scripts/Events/DiceUsed.h"
#include "Scripts/SaveGameManager.h"
#include "Scripts/SoundBank.h"
#include "Velnor/Base/CentralBus.h"

namespace Velnor::Zandor {

using Velnor::Base::CentralBus;

void SoundCues::Describe(Engine::TypeBuilder<SoundCues>& type) {
    type.Method<&SoundCues::ToggleMute>("ToggleMute");
}

void SoundCues::OnAwake() {
    Singleton::OnAwake();
    SoundBank::AddClips();
    diceCharged = CentralBus::Connect(Engine::Bind<&SoundCues::OnDiceCharged>(*this), 0);
    diceUsed = CentralBus::Connect(Engine::Bind<&SoundCues::OnDiceUsed>(*this), 0);
    awake = true;
}

void SoundCues::OnStart() {
    // Set at the end of OnAwake, so a start without a completed wake leaves the audio as it is.
    if (!awake)
        return;
    if (const Engine::SaveStore* store = SaveGameManager::Store())
        Engine::Audio::SetMuted(store->Load(MutedTag, false));
}

void SoundCues::OnFrame() {
    const bool held = Engine::Input::KeyHeld(MuteKey);
    if (held && !muteKeyHeld)
        ToggleMute();
    muteKeyHeld = held;
}

bool SoundCues::Muted() const {
    return Engine::Audio::Muted();
}

void SoundCues::SetMuted(bool value) {
    Engine::Audio::SetMuted(value);
    if (Engine::SaveStore* store = SaveGameManager::Store())
        store->Save(MutedTag, value);
}

// Unmuting clicks, so that the player hears the sound come back.
void SoundCues::ToggleMute() {
    // The new state is set before the click plays, so the click is subject to it.
    SetMuted(!Muted());
    Engine::Audio::Play(SoundBank::Click);
}

void SoundCues::OnDiceCharged(Velnor::Events::DiceCharged&) {
    Engine::Audio::Play(SoundBank::Charge);
}

void SoundCues::OnDiceUsed(Velnor::Events::DiceUsed&) {
    Engine::Audio::Play(SoundBank::Use);
}

}  // namespace Velnor::Zandor
