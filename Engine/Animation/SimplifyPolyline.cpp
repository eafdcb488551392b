/*
 * Thins a polyline by repeatedly splitting spans at their farthest point. Each span either keeps
 * that point and yields two shorter spans, or drops everything between its ends. Points are only
 * marked during the splitting and copied afterwards, so the order in which spans are handled
 * cannot change the result.
 */
#include "Engine/Animation/SimplifyPolyline.h"

#include <cstddef>
#include <utility>

#include <glm/geometric.hpp>

namespace Engine {

namespace {

float DistanceToSegment(glm::vec2 point, glm::vec2 start, glm::vec2 end) {
    const glm::vec2 along = end - start;
    const float lengthSquared = glm::dot(along, along);
    // Happens when a span starts and ends at the same place, as in a closed line; the division
    // below would be 0 / 0.
    if (lengthSquared == 0.0f)
        return glm::distance(point, start);
    const float share = glm::clamp(glm::dot(point - start, along) / lengthSquared, 0.0f, 1.0f);
    return glm::distance(point, start + along * share);
}

}  // namespace

std::vector<glm::vec2> SimplifyPolyline(std::span<const glm::vec2> points, float tolerance) {
    if (points.size() < 3)
        return std::vector<glm::vec2>(points.begin(), points.end());

    std::vector<bool> kept(points.size(), false);
    kept.front() = true;
    kept.back() = true;
    // An explicit stack of spans still to split, so long lines cannot exhaust the call stack.
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, points.size() - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        // Below every real distance, so points lying exactly on the segment still select a split
        // and reach the tolerance test.
        float farthest = -1.0f;
        std::size_t split = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const float distance = DistanceToSegment(points[i], points[first], points[last]);
            if (distance > farthest) {
                farthest = distance;
                split = i;
            }
        }
        // `split` stays at `first` when nothing lies between the ends. For (0,0), (1,1), (2,0) the
        // middle distance is 1, so a tolerance of 0.5 keeps the point and a tolerance of 1 drops
        // it.
        if (split == first || !(farthest > tolerance))
            continue;
        kept[split] = true;
        spans.emplace_back(split, last);
        spans.emplace_back(first, split);
    }

    std::vector<glm::vec2> result;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (kept[i])
            result.push_back(points[i]);
    }
    return result;
}

}  // namespace Engine
