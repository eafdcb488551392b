/*
 * Runs SimplifyPolyline on a table of polylines and compares the points that remain, in order. The
 * table covers empty and very short input, distances on either side of the tolerance, and chords
 * that are short or closed.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Animation/SimplifyPolyline.h"

using Points = std::vector<glm::vec2>;

TEST(SimplifyPolyline, KeepsTheEndsAndThePointsFartherThanTheTolerance) {
    struct Case {
        const char* name;
        Points points;
        float tolerance;
        Points expected;
    };
    // A distance equal to the tolerance still drops the point. In the closed loop the ends
    // coincide and the chord has no length, so (1, 0) counts by its distance of 1 to that point
    // and stays.
    const std::vector<Case> cases = {
        {"empty", {}, 1.0f, {}},
        {"one point", {{1, 2}}, 1.0f, {{1, 2}}},
        {"two points", {{0, 0}, {5, 5}}, 10.0f, {{0, 0}, {5, 5}}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0.1f, {{0, 0}, {3, 0}}},
        // (1, 0.05) lies 0.9 / sqrt(5) = 0.40 from the chord to the peak: dropped at 0.5, kept at 0.3.
        {"peak", {{0, 0}, {1, 0.05f}, {2, 1}, {3, 0.05f}, {4, 0}}, 0.5f, {{0, 0}, {2, 1}, {4, 0}}},
        {"peak, finer",
         {{0, 0}, {1, 0.05f}, {2, 1}, {3, 0.05f}, {4, 0}},
         0.3f,
         {{0, 0}, {1, 0.05f}, {2, 1}, {3, 0.05f}, {4, 0}}},
        {"exactly at the tolerance", {{0, 0}, {1, 0.5f}, {2, 0}}, 0.5f, {{0, 0}, {2, 0}}},
        {"just beyond it", {{0, 0}, {1, 0.5f}, {2, 0}}, 0.49f, {{0, 0}, {1, 0.5f}, {2, 0}}},
        {"closed loop", {{0, 0}, {1, 0}, {0, 0}}, 0.5f, {{0, 0}, {1, 0}, {0, 0}}},
        {"zig-zag in order",
         {{0, 0}, {1, 2}, {2, -2}, {3, 2}, {4, 0}},
         0.1f,
         {{0, 0}, {1, 2}, {2, -2}, {3, 2}, {4, 0}}},
        // Beyond the chord's end: measured to the end point, not to the infinite line.
        {"overshoot", {{0, 0}, {3, 0}, {2, 0}}, 0.5f, {{0, 0}, {3, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exact equality works because the points that remain are input points, not computed ones.
        EXPECT_EQ(Engine::SimplifyPolyline(c.points, c.tolerance), c.expected);
    }
}
