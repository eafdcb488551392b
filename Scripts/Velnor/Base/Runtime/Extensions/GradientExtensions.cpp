/*
 * Mirrors a gradient in time by writing its colour and alpha keys into new lists, which are then
 * handed to a fresh gradient.
 */
#include "Velnor/Base/Extensions/GradientExtensions.h"

#include <cstddef>
#include <vector>

namespace Velnor::Base::Runtime::Extensions {

Engine::Gradient GradientExtensions::Reverse(const Engine::Gradient& gradient) {
    Engine::Gradient reversed;
    const std::vector<Engine::GradientColorKey>& colorKeys = gradient.ColorKeys();
    const std::vector<Engine::GradientAlphaKey>& alphaKeys = gradient.AlphaKeys();
    // The two lists are counted separately because their lengths may differ.
    const std::size_t n = colorKeys.size();
    const std::size_t m = alphaKeys.size();
    std::vector<Engine::GradientColorKey> newColorKeys(n);
    std::vector<Engine::GradientAlphaKey> newAlphaKeys(m);
    // Filling from the back keeps ascending times ascending: keys at 0, 0.25 and 1 come out at 0,
    // 0.75 and 1.
    for (std::size_t i = 0; i < n; ++i)
        newColorKeys[n - 1 - i] = {colorKeys[i].color, 1.0f - colorKeys[i].time};
    for (std::size_t i = 0; i < m; ++i)
        newAlphaKeys[m - 1 - i] = {alphaKeys[i].alpha, 1.0f - alphaKeys[i].time};
    reversed.SetKeys(std::move(newColorKeys), std::move(newAlphaKeys));
    return reversed;
}

}  // namespace Velnor::Base::Runtime::Extensions
