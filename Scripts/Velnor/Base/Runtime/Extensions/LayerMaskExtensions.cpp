/*
 * Turns a stored layer number into a single-bit mask; layer 31 gives the lowest negative int32.
 */
#include "Velnor/Base/Extensions/LayerMaskExtensions.h"

namespace Velnor::Base::Runtime::Extensions {

std::int32_t LayerMaskExtensions::Mask(const Engine::LayerMask& layerMask) {
    return static_cast<std::int32_t>(1u << (layerMask.value % 32u));
}

}  // namespace Velnor::Base::Runtime::Extensions
