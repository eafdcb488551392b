#include "Engine/Core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {

RoutineHandle RoutineScheduler::Start(Component& starter, Routine routine, double gameTime,
                                      std::uint64_t frame) {
    if (!routine)
        return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->starter = starter.Id();
    entry->object = starter.sceneObject().Id();
    entry->root = std::move(routine);
    Entry& started = *entry;
    entries.push_back(std::move(entry));
    ++walking;
    const bool running = Advance(started, gameTime, frame);
    --walking;
    if (!running)
        started.stopped = true;
    const RoutineHandle handle{running ? started.id : 0};
    CompactWhenIdle();
    return handle;
}

bool RoutineScheduler::Advance(Entry& entry, double gameTime, std::uint64_t frame) {
    for (;;) {
        Routine& top = Top(entry);
        bool yielded;
        try {
            yielded = top.MoveNext();
        } catch (...) {
            Log::Exception(std::current_exception());
            return false;
        }
        if (entry.stopped)
            return false;
        if (!yielded) {
            if (entry.nested.empty())
                return false;
            entry.nested.pop_back();
            continue;
        }
        const WaitInstruction& wait = top.Current();
        if (const auto* nested = std::get_if<NestedRoutine>(&wait)) {
            if (*nested && !(*nested)->Done())
                entry.nested.push_back(*nested);
            continue;
        }
        entry.readyFrame = frame + 1;
        if (const auto* seconds = std::get_if<WaitSeconds>(&wait))
            entry.resumeAt = gameTime + seconds->seconds;
        return true;
    }
}

bool RoutineScheduler::IsDue(Entry& entry, double gameTime, std::uint64_t frame) {
    if (frame < entry.readyFrame)
        return false;
    const WaitInstruction& wait = Top(entry).Current();
    if (std::holds_alternative<WaitSeconds>(wait))
        return gameTime >= entry.resumeAt;
    if (const auto* until = std::get_if<WaitUntil>(&wait))
        return !until->predicate || until->predicate();
    return true;
}

void RoutineScheduler::Step(double gameTime, std::uint64_t frame) {
    ++walking;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = *entries[i];
        if (entry.stopped)
            continue;
        bool due;
        try {
            due = IsDue(entry, gameTime, frame);
        } catch (...) {
            Log::Exception(std::current_exception());
            entry.stopped = true;
            continue;
        }
        if (due && !Advance(entry, gameTime, frame))
            entry.stopped = true;
    }
    --walking;
    CompactWhenIdle();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : entries) {
        if (entry->id == handle.id)
            entry->stopped = true;
    }
    CompactWhenIdle();
}

void RoutineScheduler::StopAllStartedBy(const Component& starter) {
    for (auto& entry : entries) {
        if (entry->starter == starter.Id())
            entry->stopped = true;
    }
    CompactWhenIdle();
}

void RoutineScheduler::StopAllOn(const SceneObject& object) {
    for (auto& entry : entries) {
        if (entry->object == object.Id())
            entry->stopped = true;
    }
    CompactWhenIdle();
}

void RoutineScheduler::StopAll() {
    for (auto& entry : entries)
        entry->stopped = true;
    CompactWhenIdle();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& entry) { return !entry->stopped; }));
}

// Entries are destroyed only when no routine is executing: a routine may stop itself mid-step.
void RoutineScheduler::CompactWhenIdle() {
    if (walking > 0)
        return;
    std::erase_if(entries, [](const auto& entry) { return entry->stopped; });
}

}  // namespace Engine
