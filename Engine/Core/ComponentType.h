#pragma once
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

class Component;

// Component look-up by class without walking RTTI on every call: each class gets a small number once, a
// component carries its exact class's number, and whether a class derives from another is worked out
// by one dynamic_cast per pair of classes and remembered. Numbers are process-wide and never change.
class ComponentType {
public:
    // The number of the object's exact class (from 1), for a component as it is attached.
    static std::uint32_t Of(const std::type_info& exact);

    template <class T>
    static std::uint32_t Of() {
        static const std::uint32_t index = Of(typeid(T));
        return index;
    }

    // The component as a T, or nullptr.
    template <class T>
    static T* Cast(Component* component, std::uint32_t exact) {
        if constexpr (Static<T>) {
            if (exact == Of<T>())
                return static_cast<T*>(component);
        }
        std::vector<std::int8_t>& answers = Answers<T>();
        if (exact < answers.size() && answers[exact] != Unknown) {
            if (answers[exact] == No)
                return nullptr;
            if constexpr (Static<T>)
                return static_cast<T*>(component);
            else
                return dynamic_cast<T*>(component);
        }
        T* cast = dynamic_cast<T*>(component);
        if (exact >= answers.size())
            answers.resize(exact + 1, Unknown);
        answers[exact] = cast ? Yes : No;
        return cast;
    }

private:
    static constexpr std::int8_t Unknown = -1;
    static constexpr std::int8_t No = 0;
    static constexpr std::int8_t Yes = 1;

    // A component base reached without virtual inheritance: the pointer adjusts at compile time.
    template <class T>
    static constexpr bool Static = std::is_base_of_v<Component, T>&& requires(Component* component) {
        static_cast<T*>(component);
    };

    // Per exact class number: whether that class is a T.
    template <class T>
    static std::vector<std::int8_t>& Answers() {
        static std::vector<std::int8_t> answers;
        return answers;
    }
};

}  // namespace Engine
