#pragma once
#include <memory>
#include <utility>

#include "Engine/Core/Connection.h"
#include "Engine/Core/DataAsset.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Base::Values {

// A data asset holding one shared value. Writers call SetValue, and every registered callback is called
// with the new value on every write, also when it did not change. Only the typed subclasses are made.
template <class T>
class BaseValue : public Engine::DataAsset {
public:
    using Callback = Engine::Delegate<void(T)>;

    T Value() const { return value; }

    // Stores, marks the value as set, then notifies. A callback that writes again notifies at once
    // from inside this notification: there is no queue.
    void SetValue(T v) {
        value = std::move(v);
        hasBeenSet = true;
        InvokeChangedEvent();
    }

    // Stores without notifying anyone.
    void SetSilently(T v) {
        hasBeenSet = true;
        value = std::move(v);
    }

    // True once SetValue or SetSilently was called since the asset was loaded.
    bool HasBeenSet() const { return hasBeenSet; }

    void InvokeChangedEvent() { ChangedEvent().Invoke(value); }

    void AddListener(Callback call) { ChangedEvent().AddListener(std::move(call)); }
    // Adds the callback for as long as the returned connection lives.
    Engine::Connection Connect(Callback call) { return ChangedEvent().Connect(std::move(call)); }

    // Removes the callbacks equal to call (same function on the same target); an unknown one is ignored.
    void RemoveListener(const Callback& call) { ChangedEvent().RemoveListener(call); }

    // The stored value is authored as "value"; each typed asset registers itself through this.
    template <class Self>
    static void Describe(Engine::TypeBuilder<Self>& type) {
        type.template Field<&BaseValue::value>("value");
    }

protected:
    BaseValue() = default;
    explicit BaseValue(T stored) : value(std::move(stored)) {}

private:
    // Most assets are never listened to, so the event is only made when first needed.
    Engine::Event<T>& ChangedEvent() {
        if (!changedEvent)
            changedEvent = std::make_unique<Engine::Event<T>>();
        return *changedEvent;
    }

    T value{};
    bool hasBeenSet = false;
    std::unique_ptr<Engine::Event<T>> changedEvent;
};

}  // namespace Velnor::Base::Values
