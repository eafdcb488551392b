#pragma once

namespace Engine {

class Finger;

// Something on screen that takes presses for itself (an interactable UI element), so that a tap that
// starts on it does not reach the TapSources. Attached with Input::AddPointerConsumer, asked in the order
// attached when a pointer goes down; the first that claims the press keeps it until the pointer is lifted.
// A consumer detaches itself from the current Runtime when destroyed.
class PointerConsumer {
public:
    PointerConsumer() = default;
    PointerConsumer(const PointerConsumer&) = delete;
    PointerConsumer& operator=(const PointerConsumer&) = delete;
    virtual ~PointerConsumer();

    // Called in FramePhase::Input when the finger goes down; true claims the press.
    virtual bool OnPointerDown(const Finger& finger) = 0;
    // Called when a finger whose press this consumer claimed is lifted.
    virtual void OnPointerUp(const Finger& finger) { (void)finger; }
};

}  // namespace Engine
