/*
 * Prepares the engine to load the game's content: it sets the default asset folder, registers the
 * types that content names, and lists the game's scenes. RegisterLayer works from the bottom up,
 * with the engine first, then the foundation library, then the game's own components, assets and
 * one enum. It has to run before the first runtime is created, since the library's start-up hooks
 * are added on the way. SceneNames is independent of it and can be called at any time.
 */
#include "Scripts/ZandorLayer.h"

#include "Engine/Content/Assets.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/EngineTypes.h"
#include "Scripts/Dice.h"
#include "Scripts/DiceArea.h"
#include "Scripts/DiceGate.h"
#include "Scripts/EnemyHealth.h"
#include "Scripts/EnemyHit.h"
#include "Scripts/EnemyOne.h"
#include "Scripts/GameState.h"
#include "Scripts/GameStateValue.h"
#include "Scripts/Level.h"
#include "Scripts/LevelEnd.h"
#include "Scripts/LevelGenerator.h"
#include "Scripts/LevelInputHandler.h"
#include "Scripts/LevelMode.h"
#include "Scripts/LoadScene.h"
#include "Scripts/Loot.h"
#include "Scripts/Main.h"
#include "Scripts/MasterDirector.h"
#include "Scripts/SaveGameManager.h"
#include "Scripts/SoundCues.h"
#include "Scripts/Target.h"
#include "Scripts/TestVariables.h"
#include "Scripts/Ui/CoinGain.h"
#include "Scripts/Ui/CurrencyCounter.h"
#include "Scripts/Ui/CurrencyCounterOverlay.h"
#include "Scripts/Ui/CurrencyExplosion.h"
#include "Scripts/Ui/GameDonePanel.h"
#include "Scripts/Ui/GameOverPanel.h"
#include "Scripts/Ui/GamePause.h"
#include "Scripts/Ui/HandOverlay.h"
#include "Scripts/Ui/HandSwitch.h"
#include "Scripts/Ui/Hud.h"
#include "Scripts/Ui/IngamePanel.h"
#include "Scripts/Ui/LootOverlay.h"
#include "Scripts/Ui/MainMenu.h"
#include "Scripts/Ui/MainPanel.h"
#include "Scripts/Ui/MenuAtStart.h"
#include "Scripts/Ui/PauseOverlay.h"
#include "Scripts/Ui/TapHint.h"
#include "Scripts/Variables.h"
#include "Velnor/Base/TestVariable.h"
#include "Velnor/Base/VelnorBaseLayer.h"

namespace Velnor::Zandor {

const std::vector<std::string>& SceneNames() {
    // Built on the first call and kept until the program exits, so callers may hold on to the
    // returned reference.
    static const std::vector<std::string> names{"Loading", "Main"};
    return names;
}

void RegisterLayer() {
    Engine::Assets::SetDefaultRoot(ZANDOR_DEFAULT_ASSETS_DIR);
    // Velnor::Base::RegisterLayer makes this same call, so the engine's types are in place before
    // the library's either way.
    Engine::RegisterEngineTypes();
    // Adds the central bus's start-up and shutdown hooks besides the library's types, which is why
    // this function must come before the first runtime.
    Velnor::Base::RegisterLayer();
    // A new game type needs its header included above and an entry in this list before content can
    // name it.
    Engine::TypeRegistry::Register<LoadScene>();
    Engine::TypeRegistry::Register<Ui::IngamePanel>();
    Engine::TypeRegistry::Register<Ui::MainPanel>();
    Engine::TypeRegistry::Register<Ui::GameOverPanel>();
    Engine::TypeRegistry::Register<Ui::GameDonePanel>();
    Engine::TypeRegistry::Register<Ui::HandOverlay>();
    Engine::TypeRegistry::Register<Ui::CurrencyExplosion>();
    Engine::TypeRegistry::Register<Ui::CurrencyCounter>();
    Engine::TypeRegistry::Register<Ui::CurrencyCounterOverlay>();
    Engine::TypeRegistry::Register<Dice>();
    Engine::TypeRegistry::Register<DiceArea>();
    Engine::TypeRegistry::Register<DiceGate>();
    Engine::TypeRegistry::Register<MasterDirector>();
    Engine::TypeRegistry::Register<Target>();
    Engine::TypeRegistry::Register<EnemyOne>();
    Engine::TypeRegistry::Register<EnemyHealth>();
    Engine::TypeRegistry::Register<EnemyHit>();
    // Pairs each state with the text that stands for it in content, so changing a text here breaks
    // content that uses the old one, and a new state needs its own pair. The leading :: picks
    // types declared in the global namespace; names without it are looked up from Velnor::Zandor
    // outwards.
    Engine::TypeRegistry::RegisterEnum<::GameState>({{"Start", ::GameState::Start},
                                                     {"Ingame", ::GameState::Ingame},
                                                     {"GameDone", ::GameState::GameDone},
                                                     {"GameOver", ::GameState::GameOver}});
    Engine::TypeRegistry::Register<::GameStateValue>();
    Engine::TypeRegistry::Register<::Variables>();
    Engine::TypeRegistry::Register<::TestVariables>();
    Engine::TypeRegistry::Register<::SaveGameManager>();
    Engine::TypeRegistry::Register<::Main>();
    Engine::TypeRegistry::Register<::LevelInputHandler>();
    Engine::TypeRegistry::Register<Level>();
    // TestVariable is a class template and each instantiation is a separate type, so this entry
    // covers level templates only; another argument needs its own line.
    Engine::TypeRegistry::Register<Velnor::Base::TestVariable<Engine::Template<Level>>>();
    Engine::TypeRegistry::Register<::LevelGenerator>();
    Engine::TypeRegistry::Register<::LevelMode>();
    Engine::TypeRegistry::Register<Loot>();
    Engine::TypeRegistry::Register<Ui::LootOverlay>();
    Engine::TypeRegistry::Register<LevelEnd>();
    Engine::TypeRegistry::Register<SoundCues>();
    // Types from Ui are registered both here and near the top of the list, so look through both
    // runs before adding one.
    Engine::TypeRegistry::Register<Ui::Hud>();
    Engine::TypeRegistry::Register<Ui::CoinGain>();
    Engine::TypeRegistry::Register<Ui::MainMenu>();
    Engine::TypeRegistry::Register<Ui::MenuAtStart>();
    Engine::TypeRegistry::Register<Ui::PauseOverlay>();
    Engine::TypeRegistry::Register<Ui::GamePause>();
    Engine::TypeRegistry::Register<Ui::HandSwitch>();
    Engine::TypeRegistry::Register<Ui::TapHint>();
}

}  // namespace Velnor::Zandor
