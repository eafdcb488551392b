#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Input/KeyCode.h"
#include "Scripts/Ui/KeyPress.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Zandor::Ui {

// Brings up the pause overlay while a level is played: when the application is paused (the window loses
// focus, the phone goes to the background) and when the player presses Esc. Esc pauses the application
// itself, so that the save is written as on any pause; Esc again resumes. Coming back to the application
// leaves the overlay up until the player resumes.
class GamePause : public Engine::Component {
public:
    static constexpr int PauseKey = Engine::KeyCode::Escape;

    static void Describe(Engine::TypeBuilder<GamePause>& type);

protected:
    void OnFrame() override;
    void OnPause(bool paused) override;

private:
    // A level is on screen and under the player's control: its in-game panel is the current one.
    static bool InPlay();

    KeyPress pauseKey{PauseKey};
};

}  // namespace Velnor::Zandor::Ui
