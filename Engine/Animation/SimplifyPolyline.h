#pragma once
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

// Ramer-Douglas-Peucker: the subsequence of `points` that keeps every dropped point within `tolerance` of
// the simplified line (distance to the nearest point of the segment that replaces it). The first and last
// points are always kept and the order is the input's. Fewer than three points come back unchanged.
std::vector<glm::vec2> SimplifyPolyline(std::span<const glm::vec2> points, float tolerance);

}  // namespace Engine
