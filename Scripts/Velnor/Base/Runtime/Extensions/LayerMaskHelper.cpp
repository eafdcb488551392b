#include "Velnor/Base/Extensions/LayerMaskHelper.h"

namespace Velnor::Base::Runtime::Extensions {

std::int32_t LayerMaskHelper::GetMask(std::span<const std::int32_t> layers) {
    std::uint32_t mask = 0;
    for (const std::int32_t layer : layers) {
        // Read unsigned, a negative number is far above 31 and is skipped with the too-large ones.
        const auto bit = static_cast<std::uint32_t>(layer);
        if (bit <= 31u)
            mask |= 1u << bit;
    }
    return static_cast<std::int32_t>(mask);
}

std::int32_t LayerMaskHelper::GetMaskExcluding(std::span<const std::int32_t> layers) {
    return ~GetMask(layers);
}

}  // namespace Velnor::Base::Runtime::Extensions
