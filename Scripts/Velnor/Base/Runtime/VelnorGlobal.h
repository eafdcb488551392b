#pragma once
#include "Engine/Core/DataAsset.h"
#include "Engine/Core/Ref.h"

namespace Velnor::Base {

// A data asset with one global instance: the first one loaded registers itself; otherwise Instance
// searches every loaded asset of the type.
class VelnorGlobal : public Engine::DataAsset {
public:
    // The registered asset; when none is registered, the first loaded one found (errors logged when
    // there are none or several). None when no asset exists.
    static Engine::Ref<VelnorGlobal> Instance();

protected:
    // Registers this asset unless a live one is registered already. Overrides call the base first.
    void OnLoad() override;

private:
    static inline Engine::Ref<VelnorGlobal> instance;
};

}  // namespace Velnor::Base
