#pragma once
#include <cstdint>

#include "Engine/Core/LayerMask.h"

namespace Velnor::Base::Runtime::Extensions {

class LayerMaskExtensions {
public:
    // Reads the mask's stored value as one layer number v and returns the mask of layer (v mod 32) alone:
    // a mask holding 8 gives 256, one holding 33 gives 2. It does not return the mask's own bits.
    static std::int32_t Mask(const Engine::LayerMask& layerMask);
};

}  // namespace Velnor::Base::Runtime::Extensions
