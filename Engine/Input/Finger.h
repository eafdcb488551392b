#pragma once
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Engine {

class PointerConsumer;

// One pointer on the screen (a finger, or the mouse as pointer 0), from the frame it goes down until the
// frame after it is lifted. Positions are screen pixels with the origin at the bottom left.
class Finger {
public:
    Finger() = default;
    // A finger that has just gone down at a point.
    Finger(int pointer, glm::vec2 position)
        : index(pointer), screenPosition(position), startScreenPosition(position) {}

    // The pointer id; 0 is the primary pointer.
    int Index() const { return index; }
    glm::vec2 ScreenPosition() const { return screenPosition; }
    glm::vec2 StartScreenPosition() const { return startScreenPosition; }
    // Seconds of game time since it went down.
    float Age() const { return age; }
    // The furthest it has been from its start position, in pixels.
    float MaxDistanceFromStart() const { return maxDistanceFromStart; }
    bool Held() const { return held; }
    bool PressedThisFrame() const { return pressedThisFrame; }
    bool ReleasedThisFrame() const { return releasedThisFrame; }
    // A pointer consumer took its press: its tap reaches no TapSource.
    bool Claimed() const { return claimed; }

private:
    friend class InputSystem;

    void MoveTo(glm::vec2 position) {
        screenPosition = position;
        maxDistanceFromStart = glm::max(maxDistanceFromStart, glm::distance(position, startScreenPosition));
    }

    int index = 0;
    glm::vec2 screenPosition{0.0f};
    glm::vec2 startScreenPosition{0.0f};
    float age = 0.0f;
    float maxDistanceFromStart = 0.0f;
    bool held = true;
    bool pressedThisFrame = true;
    bool releasedThisFrame = false;
    bool claimed = false;
    PointerConsumer* claimedBy = nullptr;
};

}  // namespace Engine
