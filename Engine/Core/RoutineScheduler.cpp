/*
 * Runs started routines, each until it yields a wait or ends. Start takes the first step at once;
 * Step later asks IsDue about each entry it walks and passes the due ones to Advance, which works
 * through nested routines within one call. Routines that end or throw leave through the same Stop
 * as explicit stops. Dropped entries go to the spares, where NewEntry finds them.
 */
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
    EntryPointer entry = NewEntry();
    entry->id = nextId++;
    entry->starter = starter.Id();
    entry->object = starter.sceneObject().Id();
    entry->root = std::move(routine);
    // Copied before the move, as the entry may be gone once its first step has run.
    const std::uint64_t id = entry->id;
    const std::size_t index = entries.Add(std::move(entry));
    bool running = false;
    entries.WalkAt(index, [&](EntryPointer& started) {
        running = Advance(*started, gameTime, frame);
        if (!running)
            Stop(RoutineHandle{id});
    });
    return RoutineHandle{running ? id : 0};
}

void RoutineScheduler::Recycle::operator()(Entry* entry) const noexcept {
    // Destroys the coroutine frames now, not when the spare is next used.
    entry->root = Routine();
    entry->nested.clear();
    try {
        spares->emplace_back(entry);
    } catch (...) {
        // The list could not grow and has not taken the entry, so it is freed here.
        delete entry;
    }
}

RoutineScheduler::EntryPointer RoutineScheduler::NewEntry() {
    if (spares.empty())
        return EntryPointer(new Entry{}, Recycle{&spares});
    EntryPointer entry(spares.back().release(), Recycle{&spares});
    spares.pop_back();
    // Start fills in the id, owners and root, and Recycle emptied nested; only these still hold
    // old values.
    entry->readyFrame = 0;
    entry->resumeAt = 0.0;
    entry->stopped = false;
    return entry;
}

bool RoutineScheduler::Advance(Entry& entry, double gameTime, std::uint64_t frame) {
    for (;;) {
        Routine& top = Top(entry);
        bool yielded;
        try {
            yielded = top.MoveNext();
        } catch (...) {
            // An error in a nested routine ends the whole entry: the routines waiting on it never
            // get to catch it.
            Log::Exception(std::current_exception());
            return false;
        }
        // The routine may have been stopped from inside its own step; StopWhere leaves the flag
        // for this check.
        if (entry.stopped)
            return false;
        if (!yielded) {
            if (entry.nested.empty())
                return false;
            // The routine that yielded the ended one goes on in the same frame.
            entry.nested.pop_back();
            continue;
        }
        const WaitInstruction& wait = top.Current();
        if (const auto* nested = std::get_if<NestedRoutine>(&wait)) {
            // An empty or already ended nested routine is no wait at all.
            if (*nested && !(*nested)->Done())
                entry.nested.push_back(*nested);
            continue;
        }
        // Yielding WaitSeconds{2} at time 10 in frame 7 gives readyFrame 8 and resumeAt 12; even a
        // wait of 0 seconds lasts until the next frame.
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
    entries.Walk([&](EntryPointer& walked) {
        Entry& entry = *walked;
        bool due;
        // A WaitUntil predicate may throw; that stops its own routine and the walk goes on.
        try {
            due = IsDue(entry, gameTime, frame);
        } catch (...) {
            Log::Exception(std::current_exception());
            due = false;
            Stop(RoutineHandle{entry.id});
        }
        if (due && !Advance(entry, gameTime, frame))
            Stop(RoutineHandle{entry.id});
    });
}

template <class Predicate>
void RoutineScheduler::StopWhere(Predicate&& matches) {
    entries.RemoveIf([&](const EntryPointer& entry) {
        if (!matches(*entry))
            return false;
        entry->stopped = true;
        return true;
    });
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    StopWhere([&](const Entry& entry) { return entry.id == handle.id; });
}

void RoutineScheduler::StopAllStartedBy(const Component& starter) {
    StopWhere([&](const Entry& entry) { return entry.starter == starter.Id(); });
}

void RoutineScheduler::StopAllOn(const SceneObject& object) {
    StopWhere([&](const Entry& entry) { return entry.object == object.Id(); });
}

void RoutineScheduler::StopAll() {
    StopWhere([](const Entry&) { return true; });
}

}  // namespace Engine
