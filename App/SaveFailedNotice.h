#pragma once
#include "Engine/Core/Ref.h"

namespace Engine {
class SceneObject;
}  // namespace Engine
class SaveGameManager;

// Tells the player of a windowed run, in a banner over the game, that the last save point (a pause, when the
// window lost focus or was minimised) could not write the progress; the banner goes once a later save point
// writes it. It only watches the save game manager; the window session updates it after every frame.
class SaveFailedNotice {
public:
    static constexpr const char* Text =
        "Your progress could not be saved.\nIt will be saved at the next pause.";

    void Update();
    // The banner, once a failed save has made it; none before.
    Engine::SceneObject* Banner() const;

private:
    void Build();

    Engine::Ref<SaveGameManager> save;
    Engine::Ref<Engine::SceneObject> banner;
};
