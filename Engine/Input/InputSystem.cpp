/*
 * Turns polled events into finger, primary pointer and key state. Step clears the per-frame state,
 * gathers events from the sources, shows them to the recorder and then applies them one by one. A
 * press adds a finger and offers it to the consumers; the claim stored on that finger decides
 * whether its release goes to the claimer or to the tap sources. Consumers and tap sources
 * therefore run in the middle of a frame, with later events still to be applied.
 */
#include "Engine/Input/InputSystem.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/InputRecorder.h"
#include "Engine/Input/InputSource.h"
#include "Engine/Input/PointerConsumer.h"
#include "Engine/Input/TapSource.h"

namespace Engine {
namespace {

// Starting room, not limits: the vectors grow when a frame brings more.
constexpr std::size_t kTypicalFingers = 10;
constexpr std::size_t kTypicalEventsPerFrame = 64;

}  // namespace

InputSystem::InputSystem() {
    fingers.reserve(kTypicalFingers);
    frameEvents.reserve(kTypicalEventsPerFrame);
}

InputSystem& InputSystem::Current() {
    Runtime& runtime = Runtime::Current();
    auto& input = runtime.Service<InputSystem>();
    // Added to the frame loop once only, since a second entry would age fingers and poll sources
    // twice per frame.
    if (!input.scheduled) {
        runtime.AddSystem(FramePhase::Input, input);
        input.scheduled = true;
    }
    return input;
}

bool InputSystem::KeyHeld(int key) const {
    // Checked before the cast, which would turn -1 into a huge index.
    if (key < 0 || key >= KeyCount) {
        throw std::out_of_range("Engine::Input: key code " + std::to_string(key) + " is outside [0, " +
                                std::to_string(KeyCount) + "); use a code of KeyCode.h");
    }
    return keys.test(static_cast<std::size_t>(key));
}

void InputSystem::RemovePointerConsumer(PointerConsumer& consumer) {
    consumers.Remove(&consumer);
    // The press stays claimed: the element is gone, but the tap still did not start on the scene.
    for (Finger& finger : fingers) {
        // Release calls through this pointer, so it must not outlive the consumer.
        if (finger.claimedBy == &consumer)
            finger.claimedBy = nullptr;
    }
}

void InputSystem::Step(float deltaTime) {
    BeginFrame(deltaTime);
    frameEvents.clear();
    const std::uint64_t frame = Runtime::Current().FrameCount();
    sources.Walk([&](InputSource* source) {
        try {
            // A source that throws keeps the events it had already appended, and the other sources
            // are still polled.
            source->Poll(frame, frameEvents);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    });
    if (recorder)
        recorder->Record(frame, deltaTime, frameEvents);
    for (std::size_t i = 0; i < frameEvents.size(); ++i)
        Apply(frameEvents[i]);
}

void InputSystem::BeginFrame(float deltaTime) {
    // A lifted finger stays listed for the rest of its frame and leaves here, at the start of the
    // next.
    std::erase_if(fingers, [](const Finger& finger) { return finger.releasedThisFrame; });
    for (Finger& finger : fingers) {
        finger.pressedThisFrame = false;
        // Ageing comes before this frame's events: a finger pressed in frame 10 and lifted in
        // frame 12 has gained the durations of frames 11 and 12.
        finger.age += deltaTime;
    }
    primaryPressed = false;
    primaryReleased = false;
}

void InputSystem::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEventKind::PointerDown:
            Press(event.code, event.position);
            break;
        case InputEventKind::PointerMove:
            Move(event.code, event.position);
            break;
        case InputEventKind::PointerUp:
            Release(event.code, event.position);
            break;
        case InputEventKind::KeyDown:
        case InputEventKind::KeyUp:
            // Keys the engine does not number are dropped.
            if (event.code >= 0 && event.code < KeyCount)
                keys.set(static_cast<std::size_t>(event.code), event.kind == InputEventKind::KeyDown);
            break;
    }
}

Finger* InputSystem::FindHeld(int pointer) {
    for (Finger& finger : fingers) {
        // The index alone is not enough: a pointer lifted and pressed again within one frame has
        // two entries, and only the newer is held.
        if (finger.index == pointer && finger.held)
            return &finger;
    }
    return nullptr;
}

void InputSystem::Press(int pointer, glm::vec2 position) {
    // A second press of a pointer that is already down only moves it.
    if (FindHeld(pointer)) {
        Move(pointer, position);
        return;
    }
    if (pointer == 0) {
        pointerPosition = position;
        primaryHeld = true;
        primaryPressed = true;
    }
    // An index, because a reference into the vector would dangle if it reallocated.
    const std::size_t slot = fingers.size();
    fingers.emplace_back(pointer, position);
    PointerConsumer* claimer = nullptr;
    consumers.Walk([&](PointerConsumer* consumer) {
        try {
            // A consumer that throws has not claimed the press, so the next one is asked.
            if (consumer->OnPointerDown(fingers[slot]))
                claimer = consumer;
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        return claimer != nullptr;
    });
    if (claimer) {
        fingers[slot].claimed = true;
        // A consumer that detached itself while claiming gets no release.
        fingers[slot].claimedBy = consumers.Contains(claimer) ? claimer : nullptr;
    }
}

void InputSystem::Move(int pointer, glm::vec2 position) {
    if (pointer == 0)
        pointerPosition = position;
    // Without a held finger, a move changes at most the primary position.
    if (Finger* finger = FindHeld(pointer))
        finger->MoveTo(position);
}

void InputSystem::Release(int pointer, glm::vec2 position) {
    if (pointer == 0) {
        pointerPosition = position;
        // Reads primaryHeld before it is cleared. A stray release reports nothing, and a second
        // one in the same frame does not undo the first.
        primaryReleased = primaryReleased || primaryHeld;
        primaryHeld = false;
    }
    Finger* held = FindHeld(pointer);
    if (!held)
        return;
    // Moved first, so that the reported copy includes the final position.
    held->MoveTo(position);
    held->held = false;
    held->releasedThisFrame = true;
    // A copy: listeners may start or end other input while the finger is reported.
    const Finger lifted = *held;
    // Tested apart from claimedBy, so a press whose claimer has gone still yields no tap.
    if (lifted.claimed) {
        if (lifted.claimedBy) {
            try {
                lifted.claimedBy->OnPointerUp(lifted);
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
        return;
    }
    tapSources.Walk([&](TapSource* source) { source->FingerLifted(lifted); });
}

}  // namespace Engine
