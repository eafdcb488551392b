#pragma once
#include <type_traits>
#include <utility>

#include "Engine/Core/Delegate.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Velnor/Base/Routines/VelnorRoutine.h"
#include "Velnor/Base/Singleton.h"

namespace Velnor::Base::Runtime::Routines {

// Starts routines by type on its own scene object, keeping one component per routine type there.
// Reach it through VelnorRoutineRunner::Instance().
class VelnorRoutineRunner : public Singleton<VelnorRoutineRunner> {
public:
    // The routine component of type T, added on first use, already executing with no callback.
    template <class T, class TD>
    Engine::Ref<VelnorRoutine<TD>> StartRoutine(TD data) {
        return StartRoutine<T, TD>(std::move(data), nullptr);
    }

    // The routine component of type T, added on first use, already executing with the callback.
    template <class T, class TD>
    Engine::Ref<VelnorRoutine<TD>> StartRoutine(TD data, Engine::Delegate<void()> callback) {
        static_assert(std::is_base_of_v<VelnorRoutine<TD>, T>, "T must derive from VelnorRoutine<TD>");
        T* routine = sceneObject().GetComponent<T>();
        if (!routine)
            routine = &sceneObject().AddComponent<T>();
        routine->Execute(std::move(data), std::move(callback));
        return Engine::Ref<VelnorRoutine<TD>>(routine);
    }
};

}  // namespace Velnor::Base::Runtime::Routines
