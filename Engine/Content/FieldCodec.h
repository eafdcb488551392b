/*
 * Ties each C++ type a content field can have to the code that reads it from JSON and to the
 * FieldShape that describes its form. The choice is made at compile time by specialisation, and
 * lists and fixed lists hand their elements on to the element type's codec, so nested types need
 * no code of their own. Read takes the value from the node and turns to the ContentReader for what
 * lies outside it: references, assets, templates and authored calls. Types without a
 * specialisation are read as registered records.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Content/ContentNode.h"
#include "Engine/Content/ContentReader.h"
#include "Engine/Content/FieldShape.h"
#include "Engine/Content/Template.h"
#include "Engine/Content/TypeInfo.h"
#include "Engine/Core/DataAsset.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/LayerMask.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/RecycledAllocator.h"
#include "Engine/Core/Ref.h"

namespace Engine {

class TypeRegistry;

// Reads every member of `node` into the fields of a record (a registered class that is not an object).
void ReadRecordFields(const TypeInfo& type, const ContentNode& node, void* record, ContentReader& reader);
// The value of an enum field, by name; `type` names the enum in problems.
std::int64_t ReadEnumValue(const ContentNode& node, const std::type_info& type);
// Lets the templates below look up a type while this header only declares TypeRegistry and does
// not include it.
const TypeInfo& RegisteredType(const std::type_info& type);
// The result has unit length when read from four numbers, whatever their scale; a quaternion of
// nearly zero length is a problem.
glm::quat ReadRotation(const ContentNode& node);
// The value an authored call passes to a method taking a `kind` (not None) argument.
CallArgument ReadCallArgument(const ContentNode& node, ArgumentKind kind);
glm::vec4 ReadColor(const ContentNode& node);

// A shape of a kind that needs nothing more.
const FieldShape& Static(FieldShape::Kind kind);

// How a field of type T is read from content. Specialised for every field kind content can hold.
template <class T, class Enable = void>
struct FieldCodec {
    // A field type without a codec ends up here: a double stops the build with this message, while
    // a class compiles and has its registration looked up only when a value is read.
    static_assert(std::is_class_v<T>, "this field type cannot be authored");
    static const FieldShape& Shape() {
        // Names the type without going into its fields, so a record holding a list of its own type
        // does not recurse here. Being static, the shape keeps its address, which list shapes
        // point to.
        static const FieldShape shape{FieldShape::Kind::Record, &typeid(T)};
        return shape;
    }
    // A registered record: its fields by name.
    static void Read(const ContentNode& node, T& value, ContentReader& reader) {
        ReadRecordFields(RegisteredType(typeid(T)), node, &value, reader);
    }
};

template <>
struct FieldCodec<bool> {
    static const FieldShape& Shape() { return Static(FieldShape::Kind::Bool); }
    static void Read(const ContentNode& node, bool& value, ContentReader&) { value = node.ReadBool(); }
};
template <>
struct FieldCodec<std::int32_t> {
    static const FieldShape& Shape() { return Static(FieldShape::Kind::Int); }
    static void Read(const ContentNode& node, std::int32_t& value, ContentReader&) { value = node.ReadInt(); }
};
template <>
struct FieldCodec<float> {
    static const FieldShape& Shape() { return Static(FieldShape::Kind::Float); }
    static void Read(const ContentNode& node, float& value, ContentReader&) { value = node.ReadFloat(); }
};
template <>
struct FieldCodec<std::string> {
    static const FieldShape& Shape() { return Static(FieldShape::Kind::String); }
    static void Read(const ContentNode& node, std::string& value, ContentReader&) {
        value = node.ReadString();
    }
};
template <>
struct FieldCodec<RecycledString> {
    static const FieldShape& Shape() { return Static(FieldShape::Kind::String); }
    static void Read(const ContentNode& node, RecycledString& value, ContentReader&) {
        value.assign(node.ReadString());
    }
};
template <>
struct FieldCodec<LayerMask> {
    static const FieldShape& Shape() { return Static(FieldShape::Kind::LayerMask); }
    static void Read(const ContentNode& node, LayerMask& value, ContentReader&) {
        // The mask is authored as one unsigned number and stored as it is, not as layer names.
        value.value = node.ReadUnsigned();
    }
};
template <>
struct FieldCodec<glm::vec2> {
    static const FieldShape& Shape() { return Static(FieldShape::Kind::Vector2); }
    static void Read(const ContentNode& node, glm::vec2& value, ContentReader&) {
        node.ReadFloats(&value.x, 2);
    }
};
template <>
struct FieldCodec<glm::vec3> {
    static const FieldShape& Shape() { return Static(FieldShape::Kind::Vector3); }
    static void Read(const ContentNode& node, glm::vec3& value, ContentReader&) {
        node.ReadFloats(&value.x, 3);
    }
};
// Colours: [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<glm::vec4> {
    static const FieldShape& Shape() { return Static(FieldShape::Kind::Color); }
    static void Read(const ContentNode& node, glm::vec4& value, ContentReader&) { value = ReadColor(node); }
};
template <>
struct FieldCodec<glm::ivec3> {
    static const FieldShape& Shape() { return Static(FieldShape::Kind::IntVector3); }
    static void Read(const ContentNode& node, glm::ivec3& value, ContentReader&) {
        // The count is checked before anything is written; each number is then read through its
        // own node.
        if (!node.IsArray() || node.Size() != 3)
            node.Expected("array of 3 integers");
        for (int i = 0; i < 3; ++i)
            value[i] = node.At(static_cast<std::size_t>(i)).ReadInt();
    }
};
// Rotations: a quaternion [x, y, z, w], or {"euler": [x, y, z]} in degrees.
template <>
struct FieldCodec<glm::quat> {
    static const FieldShape& Shape() { return Static(FieldShape::Kind::Rotation); }
    static void Read(const ContentNode& node, glm::quat& value, ContentReader&) {
        value = ReadRotation(node);
    }
};
template <>
struct FieldCodec<Rect> {
    static const FieldShape& Shape() { return Static(FieldShape::Kind::Rect); }
    // Writes four floats in a row starting at x, so Rect must keep x first and its four floats
    // adjacent.
    static void Read(const ContentNode& node, Rect& value, ContentReader&) { node.ReadFloats(&value.x, 4); }
};

// The Enable parameter brings enum types here instead of to the record codec. Content gives a
// name, and the number that reaches the cast is one registered for that enum, so a number written
// in content is refused.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const FieldShape& Shape() {
        static const FieldShape shape{FieldShape::Kind::Enum, &typeid(E)};
        return shape;
    }
    static void Read(const ContentNode& node, E& value, ContentReader&) {
        value = static_cast<E>(ReadEnumValue(node, typeid(E)));
    }
};

template <class T, class Allocator>
struct FieldCodec<std::vector<T, Allocator>> {
    static const FieldShape& Shape() {
        // Points to the element codec's own static shape, so a vector of vectors of int is
        // described as List, then List, then Int.
        static const FieldShape shape{FieldShape::Kind::List, nullptr, &FieldCodec<T>::Shape()};
        return shape;
    }
    static void Read(const ContentNode& node, std::vector<T, Allocator>& value, ContentReader& reader) {
        const std::size_t count = node.Size();
        // Clearing first makes resize build every element anew. Without it, a list going from
        // three records to two would keep the first two, and members the content leaves out would
        // show their old values instead of the defaults.
        value.clear();
        value.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            FieldCodec<T>::Read(node.At(i), value[i], reader);
    }
};

template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
    static const FieldShape& Shape() {
        static const FieldShape shape{FieldShape::Kind::FixedList, nullptr, &FieldCodec<T>::Shape(), N};
        return shape;
    }
    static void Read(const ContentNode& node, std::array<T, N>& value, ContentReader& reader) {
        // Refuses a wrong length before any element is touched. Unlike the vector codec this one
        // does not reset the elements, so a record in the array keeps the members its JSON leaves
        // out.
        if (node.Size() != N)
            node.Fail("expected an array of " + std::to_string(N) + " elements");
        for (std::size_t i = 0; i < N; ++i)
            FieldCodec<T>::Read(node.At(i), value[i], reader);
    }
};

// An object or component of the same file ({"ref": id}), a data asset by path, or null for none.
template <class T>
struct FieldCodec<Ref<T>> {
    static const FieldShape& Shape() {
        static const FieldShape shape{FieldShape::Kind::Reference, &typeid(T)};
        return shape;
    }
    static void Read(const ContentNode& node, Ref<T>& value, ContentReader& reader) {
        // Emptied before anything else, so both a null in content and a null target below end as
        // an empty reference.
        value = nullptr;
        if (node.IsNull())
            return;
        const TypeInfo& type = RegisteredType(typeid(T));
        // A string is taken as an asset path; any other form goes to ResolveReference as it is.
        // The cast gives both branches the common type Object*.
        Object* target = node.IsString() ? static_cast<Object*>(reader.LoadAsset(node, type))
                                         : reader.ResolveReference(node, type);
        // The reader hands back a plain Object*, so the cast to T is checked at run time and gives
        // null for an object that is not a T.
        if (target)
            value = Ref<T>(dynamic_cast<T*>(target));
    }
};

// A template by path, whose root carries a T.
template <class T>
struct FieldCodec<Template<T>> {
    static const FieldShape& Shape() {
        static const FieldShape shape{FieldShape::Kind::Template, &typeid(T)};
        return shape;
    }
    static void Read(const ContentNode& node, Template<T>& value, ContentReader& reader) {
        // Drops any template set earlier, so null in content leaves a default one.
        value = Template<T>();
        if (node.IsNull())
            return;
        if (!node.IsString())
            node.Expected("template path");
        value = Template<T>(node.ReadString(), reader.LoadTemplate(node, RegisteredType(typeid(T))));
    }
};

// Authored calls: [{"target": {"ref": id}, "method": "Name", "argument": value}, ...].
template <class... Args>
struct FieldCodec<Event<Args...>> {
    static const FieldShape& Shape() { return Static(FieldShape::Kind::Event); }
    static void Read(const ContentNode& node, Event<Args...>& value, ContentReader& reader) {
        const std::size_t count = node.Size();
        // Adds the calls in file order without clearing the event first, unlike the list codec; an
        // empty array adds nothing.
        for (std::size_t i = 0; i < count; ++i) {
            // The delegate takes no arguments whatever Args is, so an authored call does not
            // receive what the event is raised with; a value for the method has to come from the
            // content.
            Delegate<void()> call = reader.ReadCall(node.At(i));
            // An entry for which the reader gives an empty delegate is left out, and the remaining
            // ones are still read.
            if (call)
                value.AddAuthoredCall(std::move(call));
        }
    }
};

}  // namespace Engine
