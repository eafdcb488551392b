/*
 * Rebuilds a colour from its own x, y and z with a replaced w, which is stored without clamping.
 */
#include "Velnor/Base/Extensions/ColorExtensions.h"

namespace Velnor::Base::Runtime::Extensions {

glm::vec4 ColorExtensions::WithAlpha(const glm::vec4& color, const glm::vec4& alpha) {
    return {color.x, color.y, color.z, alpha.w};
}

glm::vec4 ColorExtensions::WithAlpha(const glm::vec4& color, float alpha) {
    return {color.x, color.y, color.z, alpha};
}

}  // namespace Velnor::Base::Runtime::Extensions
