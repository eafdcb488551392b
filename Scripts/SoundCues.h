#pragma once
#include "Engine/Core/Connection.h"
#include "Velnor/Base/Singleton.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Events {
struct DiceCharged;
struct DiceUsed;
}  // namespace Velnor::Events

namespace Velnor::Zandor {

// The game's sound: makes the sounds of the SoundBank when it is created, plays a die's charge and use as
// the bus announces them, and keeps the player's mute switch (the M key) in the save, under a key of its
// own beside the level record; it is written with the record on pause and quit.
class SoundCues : public Velnor::Base::Singleton<SoundCues> {
public:
    static constexpr int MuteKey = 'm';
    static constexpr const char* MutedTag = "Muted";

    bool Muted() const;
    void SetMuted(bool value);
    void ToggleMute();

    static void Describe(Engine::TypeBuilder<SoundCues>& type);

protected:
    void OnAwake() override;
    // The save is open by now: every object of the scene was created first.
    void OnStart() override;
    void OnFrame() override;

private:
    void OnDiceCharged(Velnor::Events::DiceCharged& event);
    void OnDiceUsed(Velnor::Events::DiceUsed& event);

    Engine::Connection diceCharged;
    Engine::Connection diceUsed;
    bool awake = false;
    bool muteKeyHeld = false;  // the key's state last frame: a press toggles once, however long it is held
};

}  // namespace Velnor::Zandor
