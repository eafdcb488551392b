/*
 * Limits points to a rectangle and grows or moves rectangles, returning new values and leaving the
 * inputs alone.
 */
#include "Velnor/Base/Extensions/RectExtensions.h"

namespace Velnor::Base::Runtime::Extensions {

namespace {

float Limit(float value, float lower, float upper) {
    // When a negative size puts lower above upper, the test order decides: with limits 5 and 3, a
    // value of 4 becomes 5 and 6 becomes 3.
    if (value < lower)
        return lower;
    if (value > upper)
        return upper;
    return value;
}

}  // namespace

glm::vec2 RectExtensions::Clamp(const Engine::Rect& rect, const glm::vec2& position) {
    return {Limit(position.x, rect.x, rect.x + rect.width), Limit(position.y, rect.y, rect.y + rect.height)};
}

Engine::Rect RectExtensions::Expand(const Engine::Rect& rect, float amount) {
    // The size changes by twice the amount: x 10 and width 4 become x 9 and width 6 for an amount
    // of 1, but width -2 for -3.
    return {rect.x - amount, rect.y - amount, rect.width + (amount + amount),
            rect.height + (amount + amount)};
}

Engine::Rect RectExtensions::Translate(const Engine::Rect& rect, const glm::vec2& amount) {
    return {rect.x + amount.x, rect.y + amount.y, rect.width, rect.height};
}

}  // namespace Velnor::Base::Runtime::Extensions
