#include "Scripts/ZandorLayer.h"

#include "Engine/Content/EngineTypes.h"
#include "Engine/Content/TypeRegistry.h"
#include "Scripts/LoadScene.h"
#include "Scripts/Velnor/Base/Runtime/VelnorBaseLayer.h"

namespace Velnor::Zandor {

void RegisterLayer() {
    Engine::RegisterEngineTypes();
    Velnor::Base::RegisterLayer();
    Engine::TypeRegistry::Register<LoadScene>();
}

}  // namespace Velnor::Zandor
