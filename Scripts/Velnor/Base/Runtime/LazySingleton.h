#pragma once
#include <type_traits>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Velnor/Base/TypeHelper.h"

namespace Velnor::Base {

// A singleton component that creates itself on first use: `class Foo : public LazySingleton<Foo>`.
// Registration on creation is as in Singleton<T>: the first copy wins and later copies destroy their
// scene objects.
template <class T>
class LazySingleton : public Engine::Component {
public:
    // The registered instance; else the first live copy found; else a new scene object named after the
    // class carrying a new T, whose OnAwake has run when this returns.
    static Engine::Ref<T> Instance() {
        if (_instance)
            return _instance;
        const std::vector<T*> found = Engine::FindAll<T>();
        if (!found.empty()) {
            _instance = found.front();
            return _instance;
        }
        Engine::SceneObject& object = Engine::CreateObject(TypeHelper::SimpleName(typeid(T)));
        _instance = &object.AddComponent<T>();
        Engine::KeepAcrossScenes(object);
        return _instance;
    }

protected:
    // Runs once, on the registered instance, when it is created. Overrides call the base first.
    virtual void OnAwake() {}

    // Registration must run for every copy, so subclasses hook into OnAwake instead.
    void OnCreate() final {
        static_assert(std::is_base_of_v<LazySingleton<T>, T>, "T must derive from LazySingleton<T>");
        T* self = static_cast<T*>(this);
        if (!_instance) {
            _instance = self;
            Engine::KeepAcrossScenes(sceneObject());
        }
        if (_instance == self) {
            OnAwake();
        } else {
            // The copy only waits for the end of the frame: none of its hooks may run in between.
            EndHooks();
            Engine::Destroy(sceneObject());
        }
    }

private:
    // A destroyed instance reads as none here, so a later copy can take over.
    static inline Engine::Ref<T> _instance;
};

}  // namespace Velnor::Base
