#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace Engine {

class Object;
class SceneObject;
class Component;
class DataAsset;
class ContentNode;
class ContentReader;
struct FieldShape;

// What an authored call passes to a method: nothing, or one plain value.
using CallArgument = std::variant<std::monostate, bool, std::int32_t, float, std::string>;
enum class ArgumentKind { None, Bool, Int, Float, String };

struct FieldInfo {
    std::string name;
    // Reads the value into the field of `instance`, a pointer to the type that declares the field.
    void (*read)(const ContentNode& node, void* instance, ContentReader& reader);
    // Checks the value completely without an instance.
    void (*check)(const ContentNode& node, ContentReader& reader);
    // The field's content form, for the schemas.
    const FieldShape& (*shape)();
    // For a list or text kept in object memory: the bytes a list of `elements` or a text of that length
    // takes there, which a template stocks.
    std::size_t (*recycledBytes)(std::size_t elements) = nullptr;
};

struct MethodInfo {
    std::string name;
    ArgumentKind argument;
    void (*call)(void* instance, const CallArgument& argument);
};

enum class TypeKind { Object, SceneObject, Component, DataAsset, Record };

// What content may do with one class: its name, base, authored fields and the methods content may call.
struct TypeInfo {
    std::string name;
    std::type_index type;
    TypeKind kind;
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    Component& (*addTo)(SceneObject&) = nullptr;            // concrete components only
    std::size_t instanceSize = 0;                           // bytes of one, where addTo is set
    void (*reserveCopies)(std::size_t count) = nullptr;     // room in its system's list for more copies
    std::unique_ptr<DataAsset> (*createAsset)() = nullptr;  // concrete data assets only
    void* (*fromObject)(Object&) = nullptr;                 // this type's view of an object, or nullptr
    void (*readRecord)(const ContentNode& node, void* record, ContentReader& reader) = nullptr;
    // Components a component of this class adds to its own object as it is created (TypeBuilder::Adds).
    std::vector<const TypeInfo*> adds{};

    bool IsA(const TypeInfo& other) const;
    // Search this type, then its bases; `owner` receives the declaring type.
    const FieldInfo* FindField(std::string_view fieldName, const TypeInfo** owner) const;
    const MethodInfo* FindMethod(std::string_view methodName, const TypeInfo** owner) const;
};

}  // namespace Engine
