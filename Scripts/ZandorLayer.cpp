#include "Scripts/ZandorLayer.h"

#include "Engine/Content/EngineTypes.h"
#include "Engine/Content/TypeRegistry.h"
#include "Scripts/LoadScene.h"
#include "Scripts/Ui/CurrencyCounter.h"
#include "Scripts/Ui/CurrencyCounterOverlay.h"
#include "Scripts/Ui/CurrencyExplosion.h"
#include "Scripts/Ui/GameDonePanel.h"
#include "Scripts/Ui/GameOverPanel.h"
#include "Scripts/Ui/HandOverlay.h"
#include "Scripts/Ui/IngamePanel.h"
#include "Scripts/Ui/MainPanel.h"
#include "Scripts/Velnor/Base/Runtime/VelnorBaseLayer.h"

namespace Velnor::Zandor {

void RegisterLayer() {
    Engine::RegisterEngineTypes();
    Velnor::Base::RegisterLayer();
    Engine::TypeRegistry::Register<LoadScene>();
    Engine::TypeRegistry::Register<Ui::IngamePanel>();
    Engine::TypeRegistry::Register<Ui::MainPanel>();
    Engine::TypeRegistry::Register<Ui::GameOverPanel>();
    Engine::TypeRegistry::Register<Ui::GameDonePanel>();
    Engine::TypeRegistry::Register<Ui::HandOverlay>();
    Engine::TypeRegistry::Register<Ui::CurrencyExplosion>();
    Engine::TypeRegistry::Register<Ui::CurrencyCounter>();
    Engine::TypeRegistry::Register<Ui::CurrencyCounterOverlay>();
}

}  // namespace Velnor::Zandor
