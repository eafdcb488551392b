#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"

namespace Velnor::Base {

// Records the recent path of something that moves and answers where it was a given path length back
// from its latest position, for a follower trailing it along its own path. Moves nothing itself.
// The latest Capacity() positions are kept in a ring allocated once, when the component is created.
class Follow : public Engine::Component {
public:
    static constexpr std::int32_t RingSize = 1000;

    struct FollowPoint {
        FollowPoint() = default;
        FollowPoint(const glm::vec3& pos, float distance);

        glm::vec3 Position{0.0f};
        // Path length from the first point recorded since the trail was last emptied up to this one.
        float DistanceFromStart = 0.0f;
    };

    // Slots of the ring in use; 1000 once created.
    std::int32_t Capacity() const { return capacity; }
    // Throws std::out_of_range below 1. A value above 1000 is accepted, but AddPosition then throws
    // std::out_of_range once it reaches a slot beyond the ring, writing nothing.
    void SetCapacity(std::int32_t value);

    // Empties the trail; the next point starts the path length at 0 again.
    void Reset();
    // Records a position as the newest point. Constant time, allocates nothing.
    void AddPosition(const glm::vec3& position);
    // The position distance back along the path from the newest point: the newest point for a distance
    // of 0 or less, the oldest kept point for a distance beyond the kept path.
    // Throws std::out_of_range when the trail is empty.
    glm::vec3 GetPositionFromEnd(float distance) const;

protected:
    void OnCreate() override;

private:
    float GetLength() const;
    // Bounds-checked, so that a Capacity above the ring's size fails instead of reaching past it.
    FollowPoint& Slot(std::int32_t slot);
    const FollowPoint& Slot(std::int32_t slot) const;

    std::int32_t capacity = RingSize;
    std::vector<FollowPoint> ringPoints;
    std::int32_t index = -1;  // slot of the newest point; -1 while empty
    bool filled = false;      // true once the ring has wrapped since it was last emptied
};

}  // namespace Velnor::Base
