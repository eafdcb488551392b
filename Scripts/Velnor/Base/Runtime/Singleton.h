#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Ref.h"
#include "Velnor/Base/SingletonErrors.h"

namespace Velnor::Base {

// Base of a component class with one global instance: `class Foo : public Singleton<Foo>`.
// The first copy created registers itself and survives scene loads; every later copy destroys its own
// scene object at the end of the frame. Subclasses do their set-up in OnAwake, which only the registered
// instance runs.
template <class T>
class Singleton : public Engine::Component {
public:
    // The registered instance; when none is registered, the first live copy found (errors logged when
    // there are none or several). None when no copy exists.
    static Engine::Ref<T> Instance() {
        if (instance)
            return instance;
        T* first = SingletonErrors::FirstFound(Engine::FindAll<T>(),
                                               [](const T& copy) { return copy.sceneObject().Name(); });
        if (!first)
            return {};
        instance = first;
        Engine::KeepAcrossScenes(first->sceneObject());
        return instance;
    }

protected:
    // Runs once, on the registered instance, when it is created. Overrides call the base first.
    virtual void OnAwake() {}

    // Registration must run for every copy, so subclasses hook into OnAwake instead.
    void OnCreate() final {
        static_assert(std::is_base_of_v<Singleton<T>, T>, "T must derive from Singleton<T>");
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
            Engine::KeepAcrossScenes(sceneObject());
        }
        if (instance == self) {
            OnAwake();
        } else {
            // The copy only waits for the end of the frame: none of its hooks may run in between.
            EndHooks();
            Engine::Destroy(sceneObject());
        }
    }

private:
    // A destroyed instance reads as none here, so a later copy can take over.
    static inline Engine::Ref<T> instance;
};

}  // namespace Velnor::Base
