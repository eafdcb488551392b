/*
 * Mixes the playing clips into one mono float stream that SDL pulls on its audio thread. Open
 * makes the object and its device; Play puts a clip into a voice, and each callback adds the
 * voices together and frees those that reach their end. The voices are shared between threads, so
 * Play, StopAll and PlayingCount hold the device lock while they touch them.
 */
#include "Engine/Render/SdlAudioOutput.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <SDL.h>

#include "Engine/Audio/SoundClip.h"
#include "Engine/Core/Log.h"

namespace Engine {

namespace {

constexpr int BufferFrames = 512;  // about 12 ms at 44.1 kHz: short enough that a tap is heard at once

// Holds SDL's lock on the device while the main thread changes the voices.
class DeviceLock {
public:
    // The audio callback cannot run while this lock is held, so scopes that use it should stay
    // short.
    explicit DeviceLock(SDL_AudioDeviceID device) : device(device) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device;
};

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("no sound: SDL has no audio driver (") + SDL_GetError() +
                  "); set SDL_AUDIODRIVER to one that works here to hear the game");
        return nullptr;
    }
    // Exists before the device is opened so that its destructor balances SDL_InitSubSystem on the
    // failure path below too. The constructor is private, which rules out make_unique.
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    SDL_AudioSpec wanted{};
    wanted.freq = SoundClip::DefaultSampleRate;
    wanted.format = AUDIO_F32SYS;
    // With one channel a frame is a single float, which lets the callback turn a byte count
    // straight into frames.
    wanted.channels = 1;
    wanted.samples = BufferFrames;
    wanted.callback = &SdlAudioOutput::FillCallback;
    // SDL keeps this raw pointer, so the object must stay at its address until the device is
    // closed.
    wanted.userdata = output.get();
    // No changes allowed: SDL converts to whatever the device wants, so clips play at their own rate.
    output->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (output->device == 0) {
        Log::Info(std::string("no sound: no audio device opens (") + SDL_GetError() +
                  "); the game plays on silently");
        return nullptr;
    }
    return output;
}

SdlAudioOutput::SdlAudioOutput() : voices(MaxVoices) {}

// Closing the device ends the callbacks before the voices are destroyed, and it has to happen
// before the subsystem goes.
SdlAudioOutput::~SdlAudioOutput() {
    if (device != 0)
        SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Play(std::shared_ptr<const SoundClip> clip, float volume) {
    if (!clip || clip->samples.empty())
        return;
    {
        const DeviceLock lock(device);
        Voice& voice = FreeOrOldestVoice();
        voice.clip = std::move(clip);
        voice.position = 0;
        voice.volume = volume;
        // Counts up under the lock, so a lower number always means an earlier play.
        voice.started = ++plays;
    }
    // SDL opens devices paused; the first play starts the callbacks, and repeating the call on a
    // running device changes nothing.
    SDL_PauseAudioDevice(device, 0);
}

void SdlAudioOutput::StopAll() {
    const DeviceLock lock(device);
    for (Voice& voice : voices)
        voice.clip.reset();
}

// Mix drops a clip once its last sample is used, so a voice that still holds one is still playing.
std::size_t SdlAudioOutput::PlayingCount() const {
    const DeviceLock lock(device);
    return static_cast<std::size_t>(std::count_if(voices.begin(), voices.end(),
                                                  [](const Voice& voice) { return voice.clip != nullptr; }));
}

// Call with the device locked. If all 16 voices are busy with plays 1 to 16, play 17 takes over
// the voice numbered 1.
SdlAudioOutput::Voice& SdlAudioOutput::FreeOrOldestVoice() {
    const auto free =
        std::find_if(voices.begin(), voices.end(), [](const Voice& voice) { return !voice.clip; });
    if (free != voices.end())
        return *free;
    return *std::min_element(voices.begin(), voices.end(),
                             [](const Voice& a, const Voice& b) { return a.started < b.started; });
}

// SDL's audio thread, with the device locked. It never allocates; it frees a clip only when the service
// replaced it while it played.
void SdlAudioOutput::FillCallback(void* self, std::uint8_t* stream, int bytes) {
    static_cast<SdlAudioOutput*>(self)->Mix(reinterpret_cast<float*>(stream),
                                            static_cast<std::size_t>(bytes) / sizeof(float));
}

void SdlAudioOutput::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& voice : voices) {
        if (!voice.clip)
            continue;
        const std::vector<float>& samples = voice.clip->samples;
        // Cannot underflow: Play refuses empty clips and starts at 0, and a finished clip is
        // dropped below. A clip of 1000 samples gives 512 to the first buffer and 488 to the
        // second, whose last 24 frames get nothing from it.
        const std::size_t count = std::min(frames, samples.size() - voice.position);
        for (std::size_t i = 0; i < count; ++i)
            out[i] += voice.volume * samples[voice.position + i];
        voice.position += count;
        if (voice.position >= samples.size())
            voice.clip.reset();
    }
    // Clamped only after all voices are summed, so opposite signs can still cancel: 0.8 + 0.7
    // becomes 1.0, but 0.8 + 0.7 - 0.6 stays 0.9.
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace Engine
