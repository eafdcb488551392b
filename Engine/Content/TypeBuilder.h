#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "Engine/Content/ContentNode.h"
#include "Engine/Content/FieldCodec.h"
#include "Engine/Content/TypeInfo.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/ComponentType.h"
#include "Engine/Core/DataAsset.h"
#include "Engine/Core/RecycledAllocator.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {

namespace Detail {
// What content passes for a method's argument: a text for a view of one.
template <class A>
using Carried = std::conditional_t<std::is_same_v<std::remove_cvref_t<A>, std::string_view>, std::string,
                                   std::remove_cvref_t<A>>;
template <class Method>
struct MethodTraits;
template <class C, class R>
struct MethodTraits<R (C::*)()> {
    using Argument = void;
};
template <class C, class R, class A>
struct MethodTraits<R (C::*)(A)> {
    using Argument = Carried<A>;
};
template <class C, class R>
struct MethodTraits<R (C::*)() const> {
    using Argument = void;
};
template <class C, class R, class A>
struct MethodTraits<R (C::*)(A) const> {
    using Argument = Carried<A>;
};

template <class A>
constexpr ArgumentKind KindOf() {
    if constexpr (std::is_void_v<A>) {
        return ArgumentKind::None;
    } else if constexpr (std::is_same_v<A, bool>) {
        return ArgumentKind::Bool;
    } else if constexpr (std::is_same_v<A, std::int32_t>) {
        return ArgumentKind::Int;
    } else if constexpr (std::is_same_v<A, float>) {
        return ArgumentKind::Float;
    } else {
        static_assert(std::is_same_v<A, std::string>,
                      "content can call methods taking nothing, bool, int, float or string");
        return ArgumentKind::String;
    }
}
template <class Value>
struct IsRecycledVector : std::false_type {};
template <class Element>
struct IsRecycledVector<RecycledVector<Element>> : std::true_type {};

// The bytes a text of `length` characters takes from object memory as content reads it: none while it fits
// in the string itself.
inline std::size_t RecycledTextBytes(std::size_t length) {
    RecycledString probe;
    if (length <= probe.capacity())
        return 0;
    probe.assign(length, ' ');
    return probe.capacity() + 1;
}

}  // namespace Detail

// Declares one class to the registry, from the class's own Describe function:
//   type.Field<&Loot::lootIndex>("lootIndex").Method<&Loot::Claim>("Claim");
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& described) : info(described) {}

    // Replaces the default name (the C++ qualified name).
    TypeBuilder& Name(std::string name) {
        info.name = std::move(name);
        return *this;
    }

    // The nearest registered base class, when it is not Component or DataAsset itself.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        info.base = &TypeRegistry::Of<B>();
        return *this;
    }

    // A component class whose OnCreate adds a C to its own object: copies of content are sized and
    // stocked for the C too, so that building them asks the heap for nothing more.
    template <class C>
    TypeBuilder& Adds() {
        static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<Component, C>);
        info.adds.push_back(&TypeRegistry::Of<C>());
        return *this;
    }

    template <auto Member>
    TypeBuilder& Field(std::string name) {
        using Value = std::remove_cvref_t<decltype(std::declval<T&>().*Member)>;
        info.fields.push_back(FieldInfo{std::move(name),
                                        [](const ContentNode& node, void* instance, ContentReader& reader) {
                                            FieldCodec<Value>::Read(node, static_cast<T*>(instance)->*Member,
                                                                    reader);
                                        },
                                        [](const ContentNode& node, ContentReader& reader) {
                                            Value scratch{};
                                            FieldCodec<Value>::Read(node, scratch, reader);
                                        },
                                        &FieldCodec<Value>::Shape, RecycledBytesOf<Value>()});
        return *this;
    }

    template <auto Function>
    TypeBuilder& Method(std::string name) {
        using Argument = typename Detail::MethodTraits<decltype(Function)>::Argument;
        info.methods.push_back(MethodInfo{std::move(name), Detail::KindOf<Argument>(),
                                          [](void* instance, const CallArgument& argument) {
                                              T& target = *static_cast<T*>(instance);
                                              if constexpr (std::is_void_v<Argument>) {
                                                  (void)argument;
                                                  (target.*Function)();
                                              } else {
                                                  (target.*Function)(std::get<Argument>(argument));
                                              }
                                          }});
        return *this;
    }

    // A fresh description with what follows from the class itself.
    static TypeInfo Blank() {
        TypeInfo blank{TypeRegistry::QualifiedName(typeid(T)), typeid(T), KindOfClass(), nullptr, {}, {}};
        if constexpr (std::is_base_of_v<Object, T>) {
            blank.fromObject = [](Object& object) -> void* { return dynamic_cast<T*>(&object); };
        }
        if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
            blank.base = TypeRegistry::Find(typeid(Component));
            // Numbered now, while content loads, so that no later look-up or attach numbers it.
            ComponentType::Of<T>();
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                          !std::is_same_v<T, Transform>) {
                blank.addTo = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
                blank.instanceSize = sizeof(T);
                if constexpr (requires { T::ReserveCopies(std::size_t{1}); })
                    blank.reserveCopies = &T::ReserveCopies;
            }
        } else if constexpr (std::is_base_of_v<DataAsset, T> && !std::is_same_v<DataAsset, T>) {
            blank.base = TypeRegistry::Find(typeid(DataAsset));
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                blank.createAsset = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
            }
        } else if constexpr (!std::is_base_of_v<Object, T>) {
            blank.readRecord = [](const ContentNode& node, void* record, ContentReader& reader) {
                ReadRecordFields(TypeRegistry::Of<T>(), node, record, reader);
            };
        }
        return blank;
    }

private:
    // How many bytes of object memory a field of `Value` takes for a list of `elements` or a text of that
    // length, where it keeps them there.
    template <class Value>
    static constexpr std::size_t (*RecycledBytesOf())(std::size_t) {
        if constexpr (Detail::IsRecycledVector<Value>::value)
            return [](std::size_t elements) { return elements * sizeof(typename Value::value_type); };
        else if constexpr (std::is_same_v<Value, RecycledString>)
            return &Detail::RecycledTextBytes;
        else
            return nullptr;
    }

    static constexpr TypeKind KindOfClass() {
        if constexpr (std::is_base_of_v<Component, T>) {
            return TypeKind::Component;
        } else if constexpr (std::is_base_of_v<DataAsset, T>) {
            return TypeKind::DataAsset;
        } else if constexpr (std::is_same_v<SceneObject, T>) {
            return TypeKind::SceneObject;
        } else if constexpr (std::is_base_of_v<Object, T>) {
            return TypeKind::Object;
        } else {
            return TypeKind::Record;
        }
    }

    TypeInfo& info;
};

}  // namespace Engine
