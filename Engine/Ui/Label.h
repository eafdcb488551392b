#pragma once
#include <cstddef>
#include <string_view>

#include <glm/vec4.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/RecycledAllocator.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text label, drawn in the rectangle of its UiRect on a canvas, or at its transform in the 3D scene when
// it stands outside any canvas (an enemy's health number).
class Label : public Component {
public:
    std::string_view Text() const { return text; }
    // Into the text held: once ReserveText made room for the longest text a label shows, changing between
    // its texts on a frame allocates nothing.
    void SetText(std::string_view value) { text.assign(value); }
    void ReserveText(std::size_t length) { text.reserve(length); }
    // Canvas units (world units outside a canvas); never below 0.
    float FontSize() const;
    void SetFontSize(float value) { fontSize = value; }
    const glm::vec4& Color() const { return color; }
    void SetColor(const glm::vec4& value) { color = value; }
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value) { alignment = value; }

    static void Describe(TypeBuilder<Label>& type);

private:
    RecycledString text;
    float fontSize = 36.0f;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    TextAlignment alignment = TextAlignment::Center;
};

}  // namespace Engine
