#pragma once
#include <cstddef>
#include <string>
#include <type_traits>

#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/TypeName.h"

namespace Engine {

// The one way to hold an object the engine can destroy. Reads as none once the target is destroyed;
// dereferencing a none Ref throws MissingReference. Equality is identity, and every none Ref is equal.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id(object ? AsObject(object)->Id() : ObjectId{}) {}
    Ref(T& object) : id(AsObject(&object)->Id()) {}

    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : Ref(other.Get()) {}

    // nullptr when none.
    T* Get() const {
        Object* object = ObjectTable::Resolve(id);
        if (!object)
            return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }

    T& operator*() const { return Required(); }
    T* operator->() const { return &Required(); }

    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(AsObjectOrNull(Get())) ==
               static_cast<const void*>(AsObjectOrNull(other.Get()));
    }
    bool operator==(const T* object) const { return Get() == object; }

    ObjectId Id() const { return id; }

private:
    template <class U>
    friend class Ref;

    template <class U>
    static const Object* AsObjectOrNull(U* object) {
        return object ? AsObject(object) : nullptr;
    }
    template <class U>
    static const Object* AsObject(U* object) {
        if constexpr (std::is_base_of_v<Object, U>) {
            return object;
        } else {
            return dynamic_cast<const Object*>(object);
        }
    }

    T& Required() const {
        T* object = Get();
        if (!object) {
            throw MissingReference("Missing reference: a " + TypeName<Ref<T>>() +
                                   " was used after its target was destroyed, or without being set; check it "
                                   "with `if (ref)` first, or set it (authored field or code) before use");
        }
        return *object;
    }

    ObjectId id;
};

// A Ref to the same object as a Derived, or none when it is not one.
template <class Derived, class Base>
Ref<Derived> RefCast(const Ref<Base>& ref) {
    return Ref<Derived>(dynamic_cast<Derived*>(ref.Get()));
}

}  // namespace Engine
