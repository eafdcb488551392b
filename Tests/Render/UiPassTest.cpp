/*
 * Checks the outline that UiPass::FillShape returns for an image with a given fill method and
 * amount. One image serves all rows: each row sets its method and amount, and then the returned
 * count and points are compared, in order, with the expected corners.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtx/string_cast.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/UiPass.h"
#include "Engine/Ui/Image.h"

namespace Testing {
namespace {

// The shapes of filled images in a 100 x 200 rectangle whose bottom left is the origin.
TEST(UiPass, FillsImagesByEachMethod) {
    Engine::Runtime runtime;
    Engine::Image& image = runtime.CreateObject("Image").AddComponent<Engine::Image>();
    const Engine::Rect rect{0.0f, 0.0f, 100.0f, 200.0f};
    struct Case {
        const char* name;
        Engine::FillMethod method;
        float amount;
        std::vector<glm::vec2> expected;
    };
    // Radial outlines begin at the centre (50, 100), go up to the top middle and run clockwise.
    // For an eighth of a turn the edge leaves the centre at 45 degrees, moves 50 right and 50 up,
    // and so ends at (100, 150).
    const Case cases[] = {
        {"empty", Engine::FillMethod::Horizontal, 0.0f, {}},
        {"half from the left", Engine::FillMethod::Horizontal, 0.5f, {{0, 0}, {0, 200}, {50, 200}, {50, 0}}},
        {"a quarter from the bottom",
         Engine::FillMethod::Vertical,
         0.25f,
         {{0, 0}, {0, 50}, {100, 50}, {100, 0}}},
        {"full", Engine::FillMethod::Vertical, 1.0f, {{0, 0}, {0, 200}, {100, 200}, {100, 0}}},
        {"an eighth of a turn",
         Engine::FillMethod::Radial,
         0.125f,
         {{50, 100}, {50, 200}, {100, 200}, {100, 150}}},
        {"a quarter turn", Engine::FillMethod::Radial, 0.25f, {{50, 100}, {50, 200}, {100, 200}, {100, 100}}},
        {"half a turn",
         Engine::FillMethod::Radial,
         0.5f,
         {{50, 100}, {50, 200}, {100, 200}, {100, 0}, {50, 0}}},
        {"a whole turn",
         Engine::FillMethod::Radial,
         1.0f,
         {{50, 100}, {50, 200}, {100, 200}, {100, 0}, {0, 0}, {0, 200}, {50, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.SetMethod(c.method);
        image.SetFillAmount(c.amount);
        // The longest outline in the table fills this: a whole turn has the centre, the top
        // middle, four corners and the top middle again.
        glm::vec2 points[7];
        const std::size_t count = Engine::UiPass::FillShape(image, rect, points);
        // Must stop the test on a mismatch, because the loop below indexes expected by count.
        ASSERT_EQ(count, c.expected.size());
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_NEAR(points[i].x, c.expected[i].x, 1e-3f) << i << ": " << glm::to_string(points[i]);
            EXPECT_NEAR(points[i].y, c.expected[i].y, 1e-3f) << i << ": " << glm::to_string(points[i]);
        }
    }
}

}  // namespace
}  // namespace Testing
