#pragma once
#include "Engine/Core/Ref.h"
#include "Scripts/TestVariables.h"
#include "Scripts/Variables.h"
#include "Velnor/Base/Components/GameModeController.h"
#include "Velnor/Base/Singleton.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

// The game's bootstrap: fixes the frame rate and, once before its first frame, enters the level mode of
// the GameModeController on its own scene object. The save record and the panel templates are ready by
// then, since every object of the scene is created before any of them starts.
class Main : public Velnor::Base::Singleton<Main> {
public:
    Engine::Ref<::Variables> variables;          // authored
    Engine::Ref<::TestVariables> testVariables;  // authored

    const Engine::Ref<::Variables>& Variables() const { return variables; }
    const Engine::Ref<::TestVariables>& TestVariables() const { return testVariables; }
    const Engine::Ref<Velnor::Base::Components::GameModeController>& GameController() const {
        return gameController;
    }

    static void Describe(Engine::TypeBuilder<Main>& type);

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    Engine::Ref<Velnor::Base::Components::GameModeController> gameController;
};
