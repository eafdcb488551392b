/*
 * Stores each new position with its path length so far in a ring, then finds a point a given
 * distance back by walking from the newest slot towards older ones and interpolating between two
 * neighbours. OnCreate must run first, since it allocates the slots. AddPosition advances index
 * and GetPositionFromEnd starts from it; -1 marks an empty trail in both.
 */
#include "Velnor/Base/Follow.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace Velnor::Base {

Follow::FollowPoint::FollowPoint(const glm::vec3& pos, float distance)
    : Position(pos), DistanceFromStart(distance) {}

void Follow::OnCreate() {
    capacity = RingSize;
    ringPoints.assign(RingSize, FollowPoint{});
    index = -1;
    filled = false;
}

void Follow::SetCapacity(std::int32_t value) {
    // The ring is indexed modulo the capacity, so it cannot be empty.
    if (value < 1) {
        throw std::out_of_range("Follow::SetCapacity: the capacity must be at least 1, got " +
                                std::to_string(value));
    }
    capacity = value;
}

void Follow::Reset() {
    index = -1;
    filled = false;
}

float Follow::GetLength() const {
    return index < 0 ? 0.0f : Slot(index).DistanceFromStart;
}

void Follow::AddPosition(const glm::vec3& position) {
    float step = 0.0f;
    if (index >= 0) {
        const glm::vec3 d = Slot(index).Position - position;
        step = std::sqrt((d.x * d.x + d.y * d.y) + d.z * d.z);
    }
    const std::int32_t next = (index + 1) % capacity;
    // Looked up before any state changes, so a throw here leaves the trail as it was.
    FollowPoint& slot = Slot(next);
    if (next < index)
        filled = true;
    // GetLength still reads the previous newest point here, so index may move only afterwards.
    // Adding (0, 0, 0) and then (3, 4, 0) to an empty trail stores the lengths 0 and 5.
    slot = FollowPoint(position, step + GetLength());
    index = next;
}

glm::vec3 Follow::GetPositionFromEnd(float distance) const {
    if (index < 0) {
        throw std::out_of_range("Follow::GetPositionFromEnd: the trail is empty; add a position first");
    }
    const float length = GetLength();
    // After a wrap, the slot following the newest is the next to be overwritten and so holds the
    // oldest point.
    const std::int32_t oldest = filled ? (index + 1) % capacity : 0;
    float target = length - distance;
    if (target < 0.0f)
        target = 0.0f;

    // Stops on newer, not cur: after a wrap the walk may step one slot past the oldest point, which the
    // clamp of t below turns back into the oldest point.
    std::int32_t cur = index;
    std::int32_t newer = index;
    while (newer != oldest && Slot(cur).DistanceFromStart > target) {
        newer = cur;
        cur = cur - 1 < 0 ? capacity - 1 : cur - 1;
    }
    if (cur == newer)
        return Slot(cur).Position;

    const FollowPoint& from = Slot(cur);
    const FollowPoint& to = Slot(newer);
    // When the walk stops on distance, from lies at or below target and to above it, so the
    // divisor is positive: target 6 between 4 and 8 gives t = 0.5.
    float t = (target - from.DistanceFromStart) / (to.DistanceFromStart - from.DistanceFromStart);
    if (t < 0.0f)
        t = 0.0f;
    if (t > 1.0f)
        t = 1.0f;
    return from.Position + (to.Position - from.Position) * t;
}

Follow::FollowPoint& Follow::Slot(std::int32_t slot) {
    return const_cast<FollowPoint&>(static_cast<const Follow&>(*this).Slot(slot));
}

const Follow::FollowPoint& Follow::Slot(std::int32_t slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= ringPoints.size()) {
        throw std::out_of_range("Follow: slot " + std::to_string(slot) + " is outside the ring of " +
                                std::to_string(ringPoints.size()) + " slots; keep Capacity at " +
                                std::to_string(RingSize) + " or below");
    }
    return ringPoints[static_cast<std::size_t>(slot)];
}

}  // namespace Velnor::Base
