#include "Velnor/Base/Math/StackCalc.h"

#include <stdexcept>
#include <string>

#include "Engine/Content/TypeBuilder.h"

namespace Velnor::Base::Runtime::Math {

StackCalc::StackCalc(const glm::ivec3& layout, const glm::vec3& itemSize)
    : layout(layout), itemSize(itemSize) {}

StackCalc::StackCalc(std::int32_t rows, std::int32_t columns, const glm::vec3& itemSize,
                     std::int32_t maxHeight)
    : layout(rows, maxHeight, columns), itemSize(itemSize) {}

glm::vec3 StackCalc::GetPosition(std::int32_t itemIndex) const {
    const std::int32_t width = layout.x;
    const std::int32_t depth = layout.z;
    if (width < 1 || depth < 1) {
        throw std::invalid_argument("StackCalc::GetPosition: the layout has " + std::to_string(width) +
                                    " items per row and " + std::to_string(depth) +
                                    " rows; give layout.x and layout.z at least 1");
    }
    // Truncating division and a remainder with the dividend's sign, as the layout's negative indices expect.
    // A level's item count is taken in 64 bits: two sides may multiply past the 32-bit range.
    const std::int32_t a = itemIndex % width;
    const std::int32_t b = (itemIndex / width) % depth;
    const auto c = static_cast<std::int32_t>(itemIndex / (std::int64_t{width} * depth));
    const float x = itemSize.x * static_cast<float>(a) - itemSize.x * (static_cast<float>(width - 1) * 0.5f);
    const float y = (static_cast<float>(c) + 0.5f) * itemSize.y;
    const float z = itemSize.z * (static_cast<float>(depth - 1) * 0.5f) - itemSize.z * static_cast<float>(b);
    return {x, y, z};
}

void StackCalc::Describe(Engine::TypeBuilder<StackCalc>& type) {
    type.Field<&StackCalc::layout>("layout").Field<&StackCalc::itemSize>("itemSize");
}

}  // namespace Velnor::Base::Runtime::Math
