#pragma once
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Velnor/Base/Components/GameMode.h"
#include "Velnor/Base/TypeHelper.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Base::Components {

// Owns a fixed list of game modes and keeps at most one of them entered. Modes are registered under
// their exact run-time class; switching enters the new mode before the old one exits.
class GameModeController : public Engine::Component {
public:
    // Authored: the modes, in registration order. Read once, when the controller is created.
    std::vector<Engine::Ref<GameMode>> gameModeList;

    static void Describe(Engine::TypeBuilder<GameModeController>& type);

    // Switches to the mode registered under exactly T; only resets it when it is current already.
    // A class with no registered mode is ignored.
    template <class T>
    void GoTo() {
        static_assert(std::is_base_of_v<GameMode, T>);
        const auto entry = gameModes.find(typeid(T));
        if (entry == gameModes.end())
            return;
        const Engine::Ref<GameMode> mode = entry->second;
        if (mode == currentGameMode) {
            mode->OnReset();
            return;
        }
        mode->OnEnter();
        if (currentGameMode)
            currentGameMode->OnExit();
        currentGameMode = mode;
    }

    // The mode registered under exactly T. Throws std::out_of_range when there is none.
    template <class T>
    T& GetGameMode() const {
        static_assert(std::is_base_of_v<GameMode, T>);
        const auto entry = gameModes.find(typeid(T));
        if (entry == gameModes.end()) {
            throw std::out_of_range("GameModeController::GetGameMode: no game mode of class " +
                                    TypeHelper::Demangle(typeid(T)) + " is registered");
        }
        return static_cast<T&>(*entry->second);
    }

    // The current mode when it is a T (or derives from T), else nullptr; true when one was found.
    template <class T>
    bool TryGetCurrentGameMode(T*& mode) const {
        mode = dynamic_cast<T*>(currentGameMode.Get());
        return mode != nullptr;
    }

protected:
    // Registers, initialises and exits every mode of the list, in order. A second mode of an already
    // registered class throws std::invalid_argument: it and the modes after it stay unregistered.
    void OnCreate() override;

private:
    std::unordered_map<std::type_index, Engine::Ref<GameMode>> gameModes;
    Engine::Ref<GameMode> currentGameMode;
};

}  // namespace Velnor::Base::Components
