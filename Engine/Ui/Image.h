#pragma once
#include <string_view>

#include <glm/vec4.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/RecycledAllocator.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class FillMethod { Horizontal, Vertical, Radial };

// A UI image: a colour, an optional picture, and a fill amount that shows part of it (progress bars).
class Image : public Component {
public:
    const glm::vec4& Color() const { return color; }
    void SetColor(const glm::vec4& value) { color = value; }
    // 0 shows nothing, 1 all; values outside, also authored ones, read as clamped (NaN as 0).
    float FillAmount() const { return Clamped(fillAmount); }
    void SetFillAmount(float value);
    FillMethod Method() const { return fillMethod; }
    void SetMethod(FillMethod value) { fillMethod = value; }
    // The renderer loads the pixels; the image only keeps the path.
    std::string_view Picture() const { return picture; }
    void SetPicture(std::string_view path) { picture.assign(path); }

    static void Describe(TypeBuilder<Image>& type);

private:
    static float Clamped(float value);

    glm::vec4 color{1.0f};
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    RecycledString picture;  // PNG path relative to Assets/, or empty
};

}  // namespace Engine
