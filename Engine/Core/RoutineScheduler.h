#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/ObjectTable.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/WalkedList.h"

namespace Engine {

class SceneObject;

// Runs the routines started by components. A routine resumes in the routine phase of a later frame, once
// its wait is over; a nested routine runs to its end before the routine that yielded it goes on. A routine
// started during the routine phase is first resumed in a later frame; a stopped routine is not resumed again,
// and its frame is kept until no routine is running, since a routine may stop itself mid-step.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& starter, Routine routine, double gameTime, std::uint64_t frame);
    void Stop(RoutineHandle handle);
    void StopAllStartedBy(const Component& starter);
    void StopAllOn(const SceneObject& object);
    void StopAll();

    // Resumes every routine whose wait is over.
    void Step(double gameTime, std::uint64_t frame);
    std::size_t RunningCount() const { return entries.Count(); }

private:
    struct Entry {
        std::uint64_t id;
        ObjectId starter;
        ObjectId object;
        Routine root;
        std::vector<NestedRoutine> nested;
        std::uint64_t readyFrame = 0;
        double resumeAt = 0.0;
        bool stopped = false;  // set by a stop during its own step, which ends the step
    };
    // An ended entry goes back to the scheduler's spares, with its routine's frame freed, in place of the
    // heap: a routine started on every event reuses it.
    struct Recycle {
        std::vector<std::unique_ptr<Entry>>* spares;
        void operator()(Entry* entry) const noexcept;
    };
    using EntryPointer = std::unique_ptr<Entry, Recycle>;

    EntryPointer NewEntry();

    // Runs the routine to its next wait. False when it ended, failed or was stopped.
    bool Advance(Entry& entry, double gameTime, std::uint64_t frame);
    bool IsDue(Entry& entry, double gameTime, std::uint64_t frame);
    Routine& Top(Entry& entry) { return entry.nested.empty() ? entry.root : *entry.nested.back(); }
    template <class Predicate>
    void StopWhere(Predicate&& matches);

    std::vector<std::unique_ptr<Entry>> spares;  // before the entries, which return to it as they go
    WalkedList<EntryPointer> entries;
    std::uint64_t nextId = 1;
};

}  // namespace Engine
