#pragma once
#include <glm/vec2.hpp>

#include "Engine/Core/Rect.h"

namespace Velnor::Base::Runtime::Extensions {

class RectExtensions {
public:
    // The position limited to the rectangle, edges included. Each axis tests its lower end (x or y)
    // first, then its upper end (x + width or y + height); a negative size is not normalised.
    static glm::vec2 Clamp(const Engine::Rect& rect, const glm::vec2& position);
    // Grown by amount on every side (shrunk for a negative amount).
    static Engine::Rect Expand(const Engine::Rect& rect, float amount);
    // Moved by amount; the size is kept.
    static Engine::Rect Translate(const Engine::Rect& rect, const glm::vec2& amount);
};

}  // namespace Velnor::Base::Runtime::Extensions
