/*
 * Sets up the shipped UI canvas for tests that need no level. Construction registers the types,
 * creates the Runtime, adds the scripted input and builds the canvas, after which the manager can
 * be looked up. Tests then script input for coming frames and tick them with Run.
 */
#pragma once
#include <gtest/gtest.h>

#include "Engine/Animation/AnimationTypes.h"
#include "Engine/Cameras/CameraTypes.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Ui/UiTypes.h"
#include "Scripts/ZandorLayer.h"
#include "Velnor/Base/Ui/UiManager.h"

namespace Testing {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped UI (ui/UiCanvas.template.json: its camera, the canvas and the UiManager with the game's
// panels) in a Runtime with scripted input.
class ShippedUiTest : public ::testing::Test {
protected:
    // Registered() runs while the Runtime's argument is evaluated, so the types are known before
    // the Runtime exists and before the template that uses them is loaded.
    ShippedUiTest() : runtime(Registered()) {
        Engine::Input::AddSource(script);
        Engine::Instantiate(Engine::Assets::LoadTemplate<Engine::SceneObject>("ui/UiCanvas.template.json"));
        manager = Velnor::Base::Ui::UiManager::Instance().Get();
    }

    static Engine::RuntimeSettings Registered() {
        Velnor::Zandor::RegisterLayer();
        Engine::RegisterAnimationTypes();
        Engine::RegisterCameraTypes();
        Engine::RegisterUiTypes();
        return {};
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Tick(kFrame);
    }

    // Members are destroyed in reverse order, so the script goes before the Runtime it was added
    // to.
    Engine::Runtime runtime;
    Engine::ScriptedInput script;
    Velnor::Base::Ui::UiManager* manager = nullptr;
};

}  // namespace Testing
