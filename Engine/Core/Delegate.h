#pragma once
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Object.h"

namespace Engine {

// Thrown by a call of a delegate whose target object was destroyed; names the target's class. Events and
// the bus catch it to drop the listener.
class DestroyedTarget : public MissingReference {
public:
    explicit DestroyedTarget(const std::type_info& target);
    const std::type_info& Target() const { return *target; }

private:
    const std::type_info* target;
};
// The one warning for a listener dropped because its target was destroyed, naming both sides.
void WarnDroppedListener(const std::string& event, const std::type_info& target);

template <class Signature>
class Delegate;

// A callable with an identity: two delegates are equal when they call the same function on the same
// target (a member function bound to an object, or a free function). A delegate made from any other
// callable is equal only to its own copies. A member bound to an engine Object is guarded: it keeps the
// object's id and generation, and a call once the object is destroyed throws DestroyedTarget instead of
// reaching it. The check lives in the guarded delegate's own call, so other delegates pay nothing for it.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using FreeFunction = R (*)(Args...);

    Delegate() = default;
    Delegate(std::nullptr_t) {}
    Delegate(FreeFunction function) : invoker(function ? &CallFree : nullptr) { target.function = function; }

    // A callable without captures is stored as its function; any other is kept alive by the delegate.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) Delegate(F&& callable) {
        if constexpr (std::is_convertible_v<F, FreeFunction>) {
            invoker = &CallFree;
            target.function = static_cast<FreeFunction>(callable);
        } else {
            invoker = &CallCallable<std::decay_t<F>>;
            holder = std::make_shared<std::decay_t<F>>(std::forward<F>(callable));
            target.object = holder.get();
        }
    }

    // Binds a member function to an object: Delegate<void(int)>::Bind<&Foo::Bar>(foo).
    template <auto Method, class T>
    static Delegate Bind(T& object) {
        Delegate delegate;
        delegate.target.object = const_cast<std::remove_const_t<T>*>(&object);
        if constexpr (std::is_base_of_v<Object, T>) {
            delegate.invoker = &CallGuardedMember<Method, T>;
            delegate.guard = object.Id();
            delegate.targetType = &typeid(object);
        } else {
            delegate.invoker = &CallMember<Method, T>;
        }
        return delegate;
    }

    // Throws DestroyedTarget when the target object was destroyed.
    R operator()(Args... args) const { return invoker(*this, std::forward<Args>(args)...); }

    bool TargetDestroyed() const { return GuardDestroyed(guard); }
    // The guarded object's id (index 0 for an unguarded delegate), to check after a call that may have
    // moved the delegate's storage.
    ObjectId Guard() const { return guard; }
    static bool GuardDestroyed(ObjectId guard) {
        return guard.index != 0 && ObjectTable::Resolve(guard) == nullptr;
    }

    explicit operator bool() const { return invoker != nullptr; }

    bool operator==(const Delegate& other) const {
        if (invoker != other.invoker)
            return false;
        if (invoker == &CallFree)
            return target.function == other.target.function;
        return target.object == other.target.object && guard == other.guard;
    }

    // The object a member delegate is bound to (or the callable's storage); nullptr for free functions.
    const void* Target() const { return invoker == &CallFree ? nullptr : target.object; }

private:
    union TargetSlot {
        void* object;
        FreeFunction function;
    };
    using Invoker = R (*)(const Delegate&, Args...);

    static R CallFree(const Delegate& d, Args... args) {
        return d.target.function(std::forward<Args>(args)...);
    }

    template <class F>
    static R CallCallable(const Delegate& d, Args... args) {
        return (*static_cast<F*>(d.target.object))(std::forward<Args>(args)...);
    }

    template <auto Method, class T>
    static R CallMember(const Delegate& d, Args... args) {
        return (static_cast<T*>(d.target.object)->*Method)(std::forward<Args>(args)...);
    }

    template <auto Method, class T>
    static R CallGuardedMember(const Delegate& d, Args... args) {
        if (ObjectTable::Resolve(d.guard) == nullptr) [[unlikely]]
            throw DestroyedTarget(*d.targetType);
        return (static_cast<T*>(d.target.object)->*Method)(std::forward<Args>(args)...);
    }

    Invoker invoker = nullptr;
    TargetSlot target{nullptr};
    ObjectId guard;
    const std::type_info* targetType = nullptr;
    std::shared_ptr<void> holder;
};

template <class Method>
struct MemberSignature;
template <class C, class R, class... Args>
struct MemberSignature<R (C::*)(Args...)> {
    using Type = R(Args...);
};
template <class C, class R, class... Args>
struct MemberSignature<R (C::*)(Args...) const> {
    using Type = R(Args...);
};

// Bind<&Foo::Bar>(foo) deduces the delegate's signature from the member function.
template <auto Method, class T>
auto Bind(T& object) {
    return Delegate<typename MemberSignature<decltype(Method)>::Type>::template Bind<Method>(object);
}

}  // namespace Engine
