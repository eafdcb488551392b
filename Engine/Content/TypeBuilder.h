#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>

#include "Engine/Content/ContentNode.h"
#include "Engine/Content/FieldCodec.h"
#include "Engine/Content/TypeInfo.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/DataAsset.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {

namespace Detail {
template <class Method>
struct MethodTraits;
template <class C, class R>
struct MethodTraits<R (C::*)()> {
    using Argument = void;
};
template <class C, class R, class A>
struct MethodTraits<R (C::*)(A)> {
    using Argument = std::remove_cvref_t<A>;
};
template <class C, class R>
struct MethodTraits<R (C::*)() const> {
    using Argument = void;
};
template <class C, class R, class A>
struct MethodTraits<R (C::*)(A) const> {
    using Argument = std::remove_cvref_t<A>;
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
                                        &FieldCodec<Value>::Shape});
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

    // What a template that holds one calls when it loads, so that its copies' first build takes nothing more.
    TypeBuilder& Stock(void (*stock)()) {
        info.stock = stock;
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
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                          !std::is_same_v<T, Transform>) {
                blank.addTo = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
                blank.instanceSize = sizeof(T);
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
