/*
 * Plays scheduled events back as an input source. The public calls build events and pass them to
 * Schedule, which keeps the list sorted by frame. Poll relies on that order to hand over and drop
 * everything due from the front.
 */
#include "Engine/Input/ScriptedInput.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Engine/Input/Input.h"

namespace Engine {

void ScriptedInput::Press(std::uint64_t frame, glm::vec2 position, int pointer) {
    Schedule(frame, {InputEventKind::PointerDown, pointer, position});
}

void ScriptedInput::Move(std::uint64_t frame, glm::vec2 position, int pointer) {
    Schedule(frame, {InputEventKind::PointerMove, pointer, position});
}

void ScriptedInput::Release(std::uint64_t frame, glm::vec2 position, int pointer) {
    Schedule(frame, {InputEventKind::PointerUp, pointer, position});
}

void ScriptedInput::Tap(std::uint64_t frame, glm::vec2 position, std::uint64_t holdFrames, int pointer) {
    Press(frame, position, pointer);
    // Scheduled after the press, so with holdFrames 0 the press still comes first.
    Release(frame + holdFrames, position, pointer);
}

void ScriptedInput::SetKey(std::uint64_t frame, int key, bool held) {
    // Refused here with an error, because InputSystem silently drops codes outside the range.
    if (key < 0 || key >= Input::KeyCount) {
        throw std::out_of_range("Engine::ScriptedInput: key code " + std::to_string(key) +
                                " is outside [0, " + std::to_string(Input::KeyCount) + ")");
    }
    Schedule(frame, {held ? InputEventKind::KeyDown : InputEventKind::KeyUp, key, {}});
}

void ScriptedInput::Schedule(std::uint64_t frame, InputEvent event) {
    // Finds the place after all entries of the same frame: with frames 3, 5, 5, 8, a new 5 goes
    // just before the 8.
    const auto place = std::upper_bound(scheduled.begin(), scheduled.end(), frame,
                                        [](std::uint64_t f, const Entry& entry) { return f < entry.frame; });
    scheduled.insert(place, Entry{frame, event});
}

void ScriptedInput::Poll(std::uint64_t frame, std::vector<InputEvent>& events) {
    // Stops at the first later entry, so overdue ones are included: with frames 3, 5, 8, polling
    // frame 6 delivers 3 and 5.
    const auto due = std::find_if(scheduled.begin(), scheduled.end(),
                                  [frame](const Entry& entry) { return entry.frame > frame; });
    for (auto entry = scheduled.begin(); entry != due; ++entry)
        events.push_back(entry->event);
    scheduled.erase(scheduled.begin(), due);
}

}  // namespace Engine
