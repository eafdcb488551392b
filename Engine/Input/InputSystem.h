#pragma once
#include <bitset>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/RuntimeService.h"
#include "Engine/Core/WalkedList.h"
#include "Engine/Input/Finger.h"
#include "Engine/Input/InputEvent.h"

namespace Engine {

class InputRecorder;
class InputSource;
class PointerConsumer;
class TapSource;

// The input state of one Runtime behind the Input facade. Once per frame, in FramePhase::Input, it starts
// the frame (lifted fingers leave, held ones age, per-frame flags clear), polls its sources and applies
// their events in order: a press asks the pointer consumers, a release of an unclaimed finger is offered
// to every live TapSource, at once, so that several presses and releases within one frame all count.
class InputSystem final : public RuntimeService, public FrameSystem {
public:
    static constexpr int KeyCount = 512;

    InputSystem();

    // The current Runtime's input, stepped every frame from its first use.
    static InputSystem& Current();

    void Step(float deltaTime) override;

    // The primary pointer (0): its last known position also while it is up (a hovering mouse).
    glm::vec2 PointerPosition() const { return pointerPosition; }
    bool PrimaryHeld() const { return primaryHeld; }
    bool PrimaryPressed() const { return primaryPressed; }
    bool PrimaryReleased() const { return primaryReleased; }
    // Throws std::out_of_range for a code outside [0, KeyCount).
    bool KeyHeld(int key) const;
    // Fingers down now, and those lifted during this frame, in the order they went down.
    const std::vector<Finger>& Fingers() const { return fingers; }

    // Adding twice keeps one entry. One added while its list is walked is first asked by the next walk.
    void AddSource(InputSource& source) { AddOnce(sources, &source); }
    void RemoveSource(InputSource& source) { sources.Remove(&source); }
    void AddPointerConsumer(PointerConsumer& consumer) { AddOnce(consumers, &consumer); }
    void RemovePointerConsumer(PointerConsumer& consumer);
    void AddTapSource(TapSource& source) { AddOnce(tapSources, &source); }
    void RemoveTapSource(TapSource& source) { tapSources.Remove(&source); }
    // One at a time; nullptr stops recording. The recorder is not owned and must outlive its use.
    void SetRecorder(InputRecorder* value) { recorder = value; }

private:
    template <class T>
    static void AddOnce(WalkedList<T*>& list, T* item) {
        if (!list.Contains(item))
            list.Add(item);
    }
    void BeginFrame(float deltaTime);
    void Apply(const InputEvent& event);
    void Press(int pointer, glm::vec2 position);
    void Move(int pointer, glm::vec2 position);
    void Release(int pointer, glm::vec2 position);
    Finger* FindHeld(int pointer);

    WalkedList<InputSource*> sources;
    WalkedList<PointerConsumer*> consumers;
    WalkedList<TapSource*> tapSources;
    std::vector<Finger> fingers;
    std::vector<InputEvent> frameEvents;  // reused every frame
    std::bitset<KeyCount> keys;
    glm::vec2 pointerPosition{0.0f};
    bool primaryHeld = false;
    bool primaryPressed = false;
    bool primaryReleased = false;
    bool scheduled = false;  // added to the Runtime's Input phase
    InputRecorder* recorder = nullptr;
};

}  // namespace Engine
