#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Engine/Content/TypeInfo.h"

namespace Engine {

template <class T>
class TypeBuilder;

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, std::int64_t>> values;
};

// Every class content may name. Each layer registers its classes explicitly, one line per class, in one
// function; a class describes its fields and callable methods in `static void Describe(TypeBuilder<T>&)`.
// Registration happens once at start-up; afterwards the registry is only read.
class TypeRegistry {
public:
    template <class T>
    static const TypeInfo& Register();
    // For a class that cannot carry a Describe function of its own.
    template <class T>
    static const TypeInfo& Register(void (*describe)(TypeBuilder<T>&));

    template <class E>
    static void RegisterEnum(std::vector<std::pair<std::string, E>> names) {
        static_assert(std::is_enum_v<E>);
        EnumInfo info{QualifiedName(typeid(E)), {}};
        for (auto& [name, value] : names)
            info.values.emplace_back(std::move(name), static_cast<std::int64_t>(value));
        AddEnum(typeid(E), std::move(info));
    }

    // Throws std::logic_error naming the class when it was never registered.
    template <class T>
    static const TypeInfo& Of() {
        return Of(typeid(T));
    }
    static const TypeInfo& Of(const std::type_info& type);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* Find(std::string_view name);
    static const EnumInfo& EnumOf(const std::type_info& type);
    // Everything registered, in the order it was registered (the schema writer lists them).
    static std::vector<const TypeInfo*> All();
    static std::vector<const EnumInfo*> AllEnums();

    // The C++ qualified name of a type, e.g. "Velnor::Zandor::Dice".
    static std::string QualifiedName(const std::type_info& type);

private:
    static TypeInfo* Existing(std::type_index type);
    static TypeInfo& Add(TypeInfo info);
    // Indexes a type by its name once its description (which may rename it) is complete.
    static void Described(TypeInfo& info);
    static void AddEnum(std::type_index type, EnumInfo info);
};

}  // namespace Engine

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

template <class T>
const TypeInfo& TypeRegistry::Register() {
    if (TypeInfo* existing = Existing(typeid(T)))
        return *existing;
    TypeInfo& info = Add(TypeBuilder<T>::Blank());
    TypeBuilder<T> builder(info);
    if constexpr (requires { T::Describe(builder); })
        T::Describe(builder);
    Described(info);
    return info;
}

template <class T>
const TypeInfo& TypeRegistry::Register(void (*describe)(TypeBuilder<T>&)) {
    if (TypeInfo* existing = Existing(typeid(T)))
        return *existing;
    TypeInfo& info = Add(TypeBuilder<T>::Blank());
    TypeBuilder<T> builder(info);
    describe(builder);
    Described(info);
    return info;
}

}  // namespace Engine
