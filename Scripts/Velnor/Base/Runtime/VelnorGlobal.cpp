#include "Velnor/Base/VelnorGlobal.h"

#include "Engine/Core/Objects.h"
#include "Velnor/Base/SingletonErrors.h"

namespace Velnor::Base {

Engine::Ref<VelnorGlobal> VelnorGlobal::Instance() {
    if (instance)
        return instance;
    // Data assets belong to the asset store, not to a scene, so the one found survives scene loads as is.
    VelnorGlobal* first = SingletonErrors::FirstFound(Engine::FindAllLoaded<VelnorGlobal>(),
                                                      [](const VelnorGlobal& asset) { return asset.Name(); });
    if (first)
        instance = first;
    return instance;
}

void VelnorGlobal::OnLoad() {
    if (!instance)
        instance = this;
}

}  // namespace Velnor::Base
