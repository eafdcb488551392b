/*
 * Adds up what the impulses in the Runtime's ImpulseWorld do at one point, each taken at its own
 * age and weakened by distance, then scales the sum by the gain.
 */
#include "Engine/Cameras/ImpulseListener.h"

#include <glm/geometric.hpp>

#include "Engine/Cameras/ImpulseWorld.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

glm::vec3 ImpulseListener::Offset(const glm::vec3& position) const {
    Runtime& runtime = Runtime::Current();
    const double now = runtime.GameTime();
    glm::vec3 sum(0.0f);
    for (const ImpulseEvent& impulse : runtime.Service<ImpulseWorld>().Impulses()) {
        if ((impulse.channel.value & channelMask.value) == 0u || impulse.FinishedAt(now))
            continue;
        float strength = 1.0f;
        if (range > 0.0f) {
            const float distance = glm::distance(position, impulse.position);
            if (distance >= range)
                continue;
            // At half the range, left is 0.5 and strength 0.25; strength nears zero towards the
            // range, so the cut-off above causes no jump.
            const float left = 1.0f - distance / range;
            strength = left * left;
        }
        // Subtracted as doubles and narrowed afterwards, which keeps a small age precise when game
        // time is large.
        const auto time = static_cast<float>(now - impulse.startTime);
        sum += impulse.signal.Evaluate(time, impulse.velocity, impulse.seed) * strength;
    }
    return sum * gain;
}

void ImpulseListener::Describe(TypeBuilder<ImpulseListener>& type) {
    type.Name("Engine::ImpulseListener")
        .Field<&ImpulseListener::channelMask>("channelMask")
        .Field<&ImpulseListener::gain>("gain")
        .Field<&ImpulseListener::range>("range");
}

}  // namespace Engine
