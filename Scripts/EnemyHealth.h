#pragma once
#include "Engine/Cameras/Camera.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Label.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Zandor {

// Keeps an enemy's health number, a label in the 3D scene, turned squarely towards the main camera.
class EnemyHealth : public Engine::Component {
public:
    Engine::Ref<Engine::Label> numberTxt;  // authored; its text is authored too

    static void Describe(Engine::TypeBuilder<EnemyHealth>& type);

protected:
    void OnCreate() override;
    // After every update, so that a camera moved this frame is already followed.
    void OnAfterFrame() override;

private:
    Engine::Ref<Engine::Camera> mainCam;
};

}  // namespace Velnor::Zandor
