#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Base::Runtime::Math {

// Lays items out in levels of layout.x by layout.z cells, centred on the origin in x and z and stacked
// upward; authored in data.
class StackCalc {
public:
    StackCalc() = default;
    StackCalc(const glm::ivec3& layout, const glm::vec3& itemSize);
    static void Describe(Engine::TypeBuilder<StackCalc>& type);
    // layout = (rows, maxHeight, columns).
    StackCalc(std::int32_t rows, std::int32_t columns, const glm::vec3& itemSize,
              std::int32_t maxHeight = -1);

    // The centre of item itemIndex's cell: rows fill along +x, then advance toward -z from the +z edge,
    // and each full level sits one item height higher. Throws std::invalid_argument unless layout.x >= 1
    // and layout.z >= 1.
    glm::vec3 GetPosition(std::int32_t itemIndex) const;

    // x: items side by side along x; y: maximum height in levels, stored only (-1 when not given);
    // z: rows along z.
    glm::ivec3 layout{0};
    glm::vec3 itemSize{0.0f};  // one item cell along x, y and z
};

}  // namespace Velnor::Base::Runtime::Math
