/*
 * Builds a map from name to impulse source on awakening, then uses it to fire one impulse per
 * known key at the main camera. The camera and the sources are held by reference and can be gone
 * later, so Shake tests each one again when called.
 */
#include "Velnor/Base/Components/SimpleImpulseShakeManager.h"

#include <stdexcept>
#include <vector>

#include "Engine/Cameras/Camera.h"
#include "Engine/Cameras/ImpulseSource.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/MissingReference.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Velnor::Base {

void SimpleImpulseShakeManager::OnAwake() {
    Singleton::OnAwake();
    // This may be null without stopping creation; the lack of a camera shows only when a known key
    // is shaken.
    camera = Engine::Camera::Main();
    const std::vector<Engine::ImpulseSource*> sources = GetComponentsInChildren<Engine::ImpulseSource>(true);
    shakes.clear();
    for (Engine::ImpulseSource* source : sources) {
        const std::string& name = source->sceneObject().Name();
        // emplace leaves the map as it is when the name is taken, so the first source keeps its
        // entry.
        if (!shakes.emplace(name, source).second) {
            throw std::invalid_argument("SimpleImpulseShakeManager on \"" + sceneObject().Name() +
                                        "\": two impulse sources are named \"" + name +
                                        "\"; give every shake source under it its own name");
        }
    }
}

void SimpleImpulseShakeManager::Shake(const std::string& key) {
    const auto found = shakes.find(key);
    // This precedes the checks that throw, so an unknown key stays quiet even without a camera.
    if (found == shakes.end())
        return;
    const Engine::Camera* shaken = camera.Get();
    if (!shaken) {
        throw Engine::MissingReference("SimpleImpulseShakeManager::Shake(\"" + key +
                                       "\"): there was no main camera when the manager was created; "
                                       "mark a camera main in the scene that holds the manager");
    }
    Engine::ImpulseSource* source = found->second.Get();
    if (!source) {
        throw Engine::MissingReference(
            "SimpleImpulseShakeManager::Shake(\"" + key +
            "\"): the impulse source was destroyed after the manager collected it");
    }
    const Engine::Transform& pose = shaken->transform();
    // The pose is read on each call, so the impulse follows a moving camera. An upright camera
    // with up (0, 1, 0) gives the direction (0, -1, 0).
    source->GenerateImpulseAt(pose.Position(), -pose.Up());
}

void SimpleImpulseShakeManager::Describe(Engine::TypeBuilder<SimpleImpulseShakeManager>& type) {
    type.Method<&SimpleImpulseShakeManager::Shake>("Shake");
}

}  // namespace Velnor::Base
