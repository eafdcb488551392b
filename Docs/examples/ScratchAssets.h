#pragma once
#include "Engine/Content/Assets.h"
#include "ScratchFolder.h"

namespace Guide {

// A scratch folder that is the assets folder while it exists.
class ScratchAssets : public ScratchFolder {
public:
    ScratchAssets() { Engine::Assets::SetRoot(Path()); }
    ~ScratchAssets() { Engine::Assets::SetRoot({}); }
};

}  // namespace Guide
