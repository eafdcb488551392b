/*
 * Passes sound names on to the Audio facade: Play sends the authored field, PlaySound the name its
 * caller gives, and Describe exposes both to content.
 */
#include "Engine/Audio/SoundPlayer.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Content/TypeBuilder.h"

namespace Engine {

void SoundPlayer::Play() {
    Audio::Play(sound);
}

void SoundPlayer::PlaySound(std::string name) {
    Audio::Play(name);
}

void SoundPlayer::Describe(TypeBuilder<SoundPlayer>& type) {
    type.Name("Engine::SoundPlayer")
        .Field<&SoundPlayer::sound>("sound")
        .Method<&SoundPlayer::Play>("Play")
        .Method<&SoundPlayer::PlaySound>("PlaySound");
}

}  // namespace Engine
