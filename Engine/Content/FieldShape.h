#pragma once
#include <cstddef>
#include <typeinfo>

namespace Engine {

// The content form of a field's type, as the schema writer describes it; FieldCodec<T>::Shape() gives it.
struct FieldShape {
    enum class Kind {
        Bool,
        Int,
        Float,
        String,
        LayerMask,
        Vector2,
        Vector3,
        Color,
        IntVector3,
        Rotation,
        Rect,
        Enum,
        List,
        FixedList,
        Record,
        Reference,
        Template,
        Event,
        Custom,
    };
    Kind kind = Kind::Bool;
    const std::type_info* type = nullptr;  // Enum, Record, Reference (the target), Template (its root)
    const FieldShape* element = nullptr;   // List, FixedList
    std::size_t count = 0;                 // FixedList
    const char* custom = nullptr;  // Custom: a form its codec reads by hand ("curve", "gradient", ...)
};

}  // namespace Engine
