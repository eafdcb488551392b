/*
 * Checks that a segment positioner takes its two numbers from a template and starts at zero when
 * added directly.
 */
#include <gtest/gtest.h>

#include "Engine/Content/ContentFixture.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Content/TypeRegistry.h"
#include "Velnor/Runner/SegmentPositioner.h"

using Velnor::Runner::SegmentPositioner;

namespace {
class SegmentPositionerTest : public Testing::ContentTest {};
}  // namespace

TEST_F(SegmentPositionerTest, HoldsItsTwoAuthoredNumbers) {
    // The template refers to the component type by name, so the type is registered before the
    // template is loaded.
    Engine::TypeRegistry::Register<SegmentPositioner>();
    Write("templates/Segment.template.json", R"({"objects": [{"name": "Segment", "components": [
      {"type": "Velnor::Runner::SegmentPositioner", "position": 12.5, "x": -3}]}]})");
    SegmentPositioner& segment = Engine::Instantiate(
        Engine::Assets::LoadTemplate<SegmentPositioner>("templates/Segment.template.json"));
    EXPECT_FLOAT_EQ(segment.position, 12.5f);
    EXPECT_FLOAT_EQ(segment.x, -3.0f);

    // No template is involved here, so these are the component's own defaults.
    const auto& blank = runtime.CreateObject("Blank").AddComponent<SegmentPositioner>();
    EXPECT_EQ(blank.position, 0.0f);
    EXPECT_EQ(blank.x, 0.0f);
}
