#pragma once
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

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
    // The poses the label's rotation was last worked out from.
    struct Followed {
        const Engine::Transform* camera = nullptr;
        std::uint64_t cameraVersion = 0;
        const Engine::Transform* parent = nullptr;
        std::uint64_t parentVersion = 0;
        bool operator==(const Followed&) const = default;
    };

    Engine::Ref<Engine::Camera> mainCam;
    Followed followed;
    glm::quat given{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Velnor::Zandor
