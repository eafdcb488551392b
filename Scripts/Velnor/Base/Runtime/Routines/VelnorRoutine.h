#pragma once
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/Routine.h"

namespace Velnor::Base::Runtime::Routines {

// A piece of work spanning several frames, as a component with a running flag and a completion
// callback. A concrete routine supplies ExecuteCo; Execute runs it wrapped so that Running is true until
// it ends and the callback runs once it has.
//
// Several runs may overlap on one component. They share Running and the callback field: the first run
// to end clears Running and calls the callback held then, and the others stop at their next resumption.
template <class T>
class VelnorRoutine : public Engine::Component {
public:
    // Stores the callback (none allowed) and starts a run for the data. The run's first step happens
    // before this returns, so a run that never waits has completed by then.
    // Throws std::logic_error when the scene object is inactive.
    void Execute(T data, Engine::Delegate<void()> callback) {
        this->callback = std::move(callback);
        StartRoutine(Wrapper(std::move(data)));
    }

    // True from the start of a run until its inner routine ends. Stays true when the inner routine fails
    // or the scene object stops running routines first.
    bool Running() const { return running; }

protected:
    // The work itself: a routine to run, or an empty one when there is nothing to wait for.
    virtual Engine::Routine ExecuteCo(T data) = 0;

    // The completion callback of the latest Execute.
    Engine::Delegate<void()> callback;

private:
    Engine::Routine Wrapper(T data) {
        running = true;
        Engine::Routine inner = ExecuteCo(data);
        while (running) {
            if (inner && inner.MoveNext()) {
                co_yield inner.Current();
            } else {
                running = false;
                // A copy, so the callback survives an Execute inside it that replaces the field.
                const Engine::Delegate<void()> done = callback;
                if (done)
                    done();
            }
        }
    }

    bool running = false;
};

}  // namespace Velnor::Base::Runtime::Routines
