#pragma once
#include "Engine/Audio/SoundClip.h"
#include "Engine/Audio/SoundRecipe.h"

namespace Engine {

// Renders recipes into clips, so that a game makes its own sounds at start-up and ships no sound files.
class Synthesizer {
public:
    // The clip lasts until its last layer ends; a mix louder than Headroom is scaled down to it. Throws
    // std::invalid_argument for a recipe without layers, a layer with a negative start or no duration, or a
    // sample rate that is not positive.
    static SoundClip Render(const SoundRecipe& recipe, int sampleRate = SoundClip::DefaultSampleRate);

    static constexpr float Headroom = 0.9f;  // largest sample of a rendered clip

private:
    static void AddLayer(const SoundLayer& layer, std::uint32_t seed, int sampleRate,
                         std::vector<float>& mix);
};

}  // namespace Engine
