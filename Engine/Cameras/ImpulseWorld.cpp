/*
 * Clears out finished impulses before each append; the remaining ones keep their order of arrival.
 */
#include "Engine/Cameras/ImpulseWorld.h"

namespace Engine {

void ImpulseWorld::Add(const ImpulseEvent& impulse) {
    const double now = Runtime::Current().GameTime();
    std::erase_if(impulses, [now](const ImpulseEvent& item) { return item.FinishedAt(now); });
    impulses.push_back(impulse);
}

}  // namespace Engine
