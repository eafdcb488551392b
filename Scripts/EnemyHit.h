#pragma once
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Ui/Label.h"
#include "Velnor/Base/Components/RagdollController.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Base {
class SimpleImpulseShakeManager;
}  // namespace Velnor::Base

namespace Velnor::Zandor {

// What a die's hit does to an enemy, called by markers of the level's timelines at the moment the shot or
// the swing lands: the health number steps down, sparks fly, the camera shakes through the shake manager
// and the hit is heard. At the level's last hit the enemy falls: its limbs go over to the ragdoll and are
// pushed away from the player.
class EnemyHit : public Engine::Component {
public:
    Engine::Ref<Engine::Label> numberTxt;        // authored; the health number
    std::int32_t health = 1;                     // authored; the number shown at the start
    Engine::Ref<Engine::ParticleSystem> sparks;  // authored; may be none
    std::string shakeKey = "Hit";                // authored; the shake manager's source for a hit
    Engine::Ref<RagdollController> ragdoll;      // authored; may be none
    glm::vec3 fallPush{0.0f, 1.0f, 2.5f};  // authored; world velocity change of every limb at the fall, m/s

    std::int32_t Health() const { return health; }
    bool HasFallen() const { return fallen; }

    // Never below 0: a hit after the last only shows sparks and shakes again.
    void _Hit();
    void _Fall();

    static void Describe(Engine::TypeBuilder<EnemyHit>& type);

protected:
    void OnCreate() override;

private:
    void ShowHealth();
    static bool ShakeManagerLive();

    // Shared by every enemy, so that a level built again does not search on its first hits; a Ref reads
    // none once its manager is gone, in another Runtime too.
    static inline Engine::Ref<Velnor::Base::SimpleImpulseShakeManager> shakes;
    bool fallen = false;
};

}  // namespace Velnor::Zandor
