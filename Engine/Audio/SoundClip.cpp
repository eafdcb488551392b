/*
 * Measures a clip from its samples; an empty clip gives 0 for length and loudness alike.
 */
#include "Engine/Audio/SoundClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float SoundClip::Duration() const {
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
}

float SoundClip::Rms() const {
    if (samples.empty())
        return 0.0f;
    // Summed in double, so that the many small squares of a long clip are not lost to rounding.
    double sum = 0.0;
    for (float sample : samples)
        sum += static_cast<double>(sample) * sample;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float SoundClip::Peak() const {
    float peak = 0.0f;
    for (float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

}  // namespace Engine
