#pragma once
#include <glm/vec4.hpp>

namespace Velnor::Base::Runtime::Extensions {

// Colours are RGBA floats in a glm::vec4: x, y, z, w are r, g, b, a.
class ColorExtensions {
public:
    // color's r, g, b with alpha's a: only the other colour's alpha is taken.
    static glm::vec4 WithAlpha(const glm::vec4& color, const glm::vec4& alpha);
    static glm::vec4 WithAlpha(const glm::vec4& color, float alpha);
};

}  // namespace Velnor::Base::Runtime::Extensions
