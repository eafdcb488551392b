#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Velnor/Base/Routines/VelnorRoutine.h"

namespace RoutineScripts {

using Record = std::vector<std::string>;
// The inner routine a run should do; empty for none.
using Script = std::function<Engine::Routine()>;

// Records "<tag>:<i>" before each of `frames` one-frame waits, and "<tag>:end" when it ends.
inline Engine::Routine Frames(int frames, std::string tag, Record* record) {
    for (int i = 0; i < frames; ++i) {
        record->push_back(tag + ":" + std::to_string(i));
        co_yield Engine::NextFrame{};
    }
    record->push_back(tag + ":end");
}

inline Engine::Routine FailAfterOneFrame() {
    co_yield Engine::NextFrame{};
    throw std::runtime_error("inner routine failed");
}

// A routine whose work is whatever its data says; Kind tells otherwise identical routine types apart.
template <int Kind>
class ScriptedRoutine : public Velnor::Base::Runtime::Routines::VelnorRoutine<Script> {
protected:
    Engine::Routine ExecuteCo(Script script) override { return script ? script() : Engine::Routine{}; }
};

}  // namespace RoutineScripts
