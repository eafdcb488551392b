#pragma once
#include <vector>

#include "Engine/Cameras/ImpulseEvent.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

// The impulses of one Runtime that have not finished. Sources add them; listeners read them when their
// virtual camera updates. Finished impulses are dropped as new ones arrive, so the list stays as long as
// the number of shakes that overlap.
class ImpulseWorld final : public RuntimeService {
public:
    ImpulseWorld() { impulses.reserve(16); }

    void Add(const ImpulseEvent& impulse);
    // Oldest first; finished ones may linger until the next Add.
    const std::vector<ImpulseEvent>& Impulses() const { return impulses; }

private:
    std::vector<ImpulseEvent> impulses;
};

}  // namespace Engine
