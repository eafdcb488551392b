#pragma once
#include <string>
#include <unordered_map>

#include "Engine/Core/Ref.h"
#include "Velnor/Base/Singleton.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Camera;
class ImpulseSource;
}  // namespace Engine

namespace Velnor::Base {

// Fires named camera impulses: Shake(key) makes the impulse source of that name emit its authored impulse
// at the main camera, pointing down the camera's up axis; the listening virtual cameras do the shaking.
// When created it takes the main camera and collects the sources on its object and below it, inactive ones
// included, keyed by their scene objects' names; both are kept as they were then. Reach it through
// SimpleImpulseShakeManager::Instance().
class SimpleImpulseShakeManager : public Singleton<SimpleImpulseShakeManager> {
public:
    // An unknown key (names are case-sensitive) does nothing. A known key throws
    // Engine::MissingReference when no main camera existed at creation or the source has been destroyed.
    void Shake(const std::string& key);

    // The main camera taken at creation (nullptr when there was none), and the sources by name.
    Engine::Camera* ShakeCamera() const { return camera.Get(); }
    const std::unordered_map<std::string, Engine::Ref<Engine::ImpulseSource>>& Shakes() const {
        return shakes;
    }

    static void Describe(Engine::TypeBuilder<SimpleImpulseShakeManager>& type);

protected:
    // Throws std::invalid_argument at the second source with a name already taken; the sources before it
    // stay registered.
    void OnAwake() override;

private:
    Engine::Ref<Engine::Camera> camera;
    std::unordered_map<std::string, Engine::Ref<Engine::ImpulseSource>> shakes;
};

}  // namespace Velnor::Base
