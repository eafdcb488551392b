#pragma once
#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class Component;

// Component look-up by class without walking RTTI on every call: each class gets a small number once, a
// component carries its exact class's number, and whether a class derives from another is worked out
// by one dynamic_cast per pair of classes and remembered. Numbers are process-wide and never change.
// A class gets its number when it is registered or first attached, never by a look-up, and the answers
// live in fixed tables: a look-up never asks the heap.
class ComponentType {
public:
    // Classes numbered beyond this are still matched, by a dynamic_cast every time.
    static constexpr std::uint32_t Remembered = 1024;

    // The number of the object's exact class (from 1), for a component as it is attached.
    static std::uint32_t Of(const std::type_info& exact);

    template <class T>
    static std::uint32_t Of() {
        if (number<T> == None)
            number<T> = Of(typeid(T));
        return number<T>;
    }

    // The component as a T, or nullptr.
    template <class T>
    static T* Cast(Component* component, std::uint32_t exact) {
        if constexpr (Static<T>) {
            if (exact == number<T>)
                return static_cast<T*>(component);
        }
        if (exact >= Remembered)
            return dynamic_cast<T*>(component);
        std::int8_t& answer = answers<T>[exact];
        if (answer == Unknown) {
            T* cast = dynamic_cast<T*>(component);
            answer = cast ? Yes : No;
            return cast;
        }
        if (answer == No)
            return nullptr;
        if constexpr (Static<T>)
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);
    }

private:
    static constexpr std::uint32_t None = ~std::uint32_t{0};
    static constexpr std::int8_t Unknown = 0;
    static constexpr std::int8_t No = 1;
    static constexpr std::int8_t Yes = 2;

    // A component base reached without virtual inheritance: the pointer adjusts at compile time.
    template <class T>
    static constexpr bool Static = std::is_base_of_v<Component, T>&& requires(Component* component) {
        static_cast<T*>(component);
    };

    // T's number, None until T is registered or attached: until then no component is exactly a T.
    template <class T>
    static inline std::uint32_t number = None;
    // Per exact class number: whether that class is a T.
    template <class T>
    static inline std::array<std::int8_t, Remembered> answers{};
};

}  // namespace Engine
