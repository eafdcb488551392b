#pragma once
#include <cstddef>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/RuntimeService.h"
#include "Engine/Core/WalkedList.h"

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
    // Room for `count` more players on top of those reserved before and those in the list.
    void Reserve(std::size_t count);

    void Step(float deltaTime) override;
    std::size_t PlayingCount() const { return players.Count(); }

private:
    WalkedList<TimelinePlayer*> players;
    std::size_t reserved = 0;
    bool registered = false;
};

}  // namespace Engine
