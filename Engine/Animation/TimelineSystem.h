#pragma once
#include <cstddef>
#include <vector>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

class TimelinePlayer;

// Advances every playing TimelinePlayer of one Runtime in the frame's animation phase, in the order they
// started. A player that starts during a step advances from the next frame on; one that stops during a step
// is not advanced again.
class TimelineSystem : public RuntimeService, public FrameSystem {
public:
    // Called by players when they start and stop.
    void Add(TimelinePlayer& player);
    void Remove(TimelinePlayer& player);

    void Step(float deltaTime) override;
    std::size_t PlayingCount() const { return players.size() - holes; }

private:
    std::vector<TimelinePlayer*> players;
    std::size_t holes = 0;  // null slots left by removals during a step
    bool stepping = false;
    bool registered = false;
};

}  // namespace Engine
