#pragma once
#include "Engine/Core/LayerMask.h"

namespace Velnor::Base {

// The project's named render and physics layers. Each value holds the layer's number itself, not a bit
// set: UiCoinCounter is 30, not 1 << 30 (use Engine::LayerMask::Of(number) for a mask).
struct Layers {
    Layers() = delete;

    static constexpr Engine::LayerMask Default{0};
    static constexpr Engine::LayerMask TransparentFX{1};
    static constexpr Engine::LayerMask Ignore_Raycast{2};
    static constexpr Engine::LayerMask Water{4};
    static constexpr Engine::LayerMask UI{5};
    static constexpr Engine::LayerMask UiCoinCounter{30};  // the coin counter's layer
};

}  // namespace Velnor::Base
