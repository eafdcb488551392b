#pragma once

namespace Velnor::Base::Components {

class GameModeController;

// A top-level mode of play, switched by a GameModeController.
class IGameMode {
public:
    virtual ~IGameMode() = default;
    // Once, when the controller registers the mode.
    virtual void Init(GameModeController& controller) = 0;
    // When the controller switches to this mode from another one or from none.
    virtual void OnEnter() = 0;
    // At registration, and when the controller switches away from this mode.
    virtual void OnExit() = 0;
    // When the controller is asked to switch to this mode while it is current.
    virtual void OnReset() = 0;
};

}  // namespace Velnor::Base::Components
