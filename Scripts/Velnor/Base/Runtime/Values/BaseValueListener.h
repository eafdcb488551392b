#pragma once
#include <type_traits>
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/Delegate.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Ref.h"
#include "Velnor/Base/Values/BaseValue.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Base::Values {

// Forwards the change notifications of a value asset to this component's own event while the component
// is enabled, so that scene content can react to a shared value. Enabling does not deliver the current
// value; only writes made while enabled are forwarded. Only the typed subclasses are made.
template <class T, class TValue>
class BaseValueListener : public Engine::Component {
    static_assert(std::is_base_of_v<BaseValue<T>, TValue>, "TValue must be a value asset of T");

public:
    // Throws Engine::MissingReference when no asset is referenced.
    T CurrentValue() const {
        if (!value) {
            throw Engine::MissingReference(
                "CurrentValue was read on a value listener that references no value asset; set its asset "
                "first");
        }
        return value->Value();
    }

    const Engine::Ref<TValue>& ValueAsset() const { return value; }
    // Takes effect at the next enable; a disable always unregisters from the asset the enable used.
    void SetValueAsset(Engine::Ref<TValue> asset) { value = std::move(asset); }

    Engine::EventSink<T> OnValueChangedEvent() { return onValueChanged; }

    void OnValueChanged(T v) { onValueChanged.Invoke(std::move(v)); }

    template <class Self>
    static void Describe(Engine::TypeBuilder<Self>& type) {
        type.template Field<&BaseValueListener::value>("value")
            .template Field<&BaseValueListener::onValueChanged>("onValueChanged");
    }

protected:
    BaseValueListener() = default;

    void OnEnable() override {
        if (!value)
            return;
        value->AddListener(Callback());
        registeredWith = value;
    }

    void OnDisable() override {
        if (TValue* asset = registeredWith.Get())
            asset->RemoveListener(Callback());
        registeredWith = nullptr;
    }

private:
    // A member delegate, so that the one made on disable equals the one added on enable.
    typename BaseValue<T>::Callback Callback() {
        return BaseValue<T>::Callback::template Bind<&BaseValueListener::OnValueChanged>(*this);
    }

    Engine::Ref<TValue> value;           // authored
    Engine::Event<T> onValueChanged;     // authored
    Engine::Ref<TValue> registeredWith;  // the asset this component is registered with, while enabled
};

}  // namespace Velnor::Base::Values
