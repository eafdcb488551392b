#include "Scripts/Velnor/Base/Runtime/VelnorGlobal.h"

#include <string>
#include <vector>

#include "Engine/Core/Objects.h"
#include "Scripts/Velnor/Base/Runtime/SingletonErrors.h"

namespace Velnor::Base {

Engine::Ref<VelnorGlobal> VelnorGlobal::Instance() {
    if (instance)
        return instance;
    // Data assets belong to the asset store, not to a scene, so the one found survives scene loads as is.
    const std::vector<VelnorGlobal*> found = Engine::FindAllLoaded<VelnorGlobal>();
    if (found.empty()) {
        SingletonErrors::NoInstance();
        return {};
    }
    if (found.size() > 1) {
        std::vector<std::string> names;
        names.reserve(found.size());
        for (const VelnorGlobal* asset : found)
            names.push_back(asset->Name());
        SingletonErrors::MoreThanOne(names);
    }
    instance = found.front();
    return instance;
}

void VelnorGlobal::OnLoad() {
    if (!instance)
        instance = this;
}

}  // namespace Velnor::Base
