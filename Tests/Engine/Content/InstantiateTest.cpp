#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Core/Objects.h"
#include "Support/AllocationCounter.h"

using Testing::ContentTest;
using Testing::Crate;

// A crate with a fix-up reference to its child crate and an asset whose path is too long to be kept inside
// a string.
const char* const kPairTemplate = R"({"objects": [
  {"id": 1, "name": "Pair", "components": [{"type": "Testing::Crate", "count": 3, "mood": "Angry",
                                            "neighbour": {"ref": 21},
                                            "counter": "counters/shared-counter.asset.json"}]},
  {"id": 2, "name": "Inner", "parent": {"ref": 1}, "components": [{"id": 21, "type": "Testing::Crate"}]}
]})";

// Once a copy was destroyed, a new one reuses the memory of its objects, of their component and child
// lists, and of the build's lists; asset paths are read where the parsed file keeps them.
TEST_F(ContentTest, InstantiatingATemplateAgainAllocatesNothing) {
    Write("templates/Pair.template.json", kPairTemplate);
    Write("counters/shared-counter.asset.json", R"({"type": "Testing::Counter", "value": 1})");
    const auto pair = Engine::Assets::LoadTemplate<Crate>("templates/Pair.template.json");
    for (int round = 0; round < 2; ++round) {
        Engine::Destroy(Engine::Instantiate(pair).sceneObject());
        runtime.Tick(0.02f);
    }
    const Testing::AllocationCounter counter;
    Crate& copy = Engine::Instantiate(pair);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(copy.neighbour.Get(), copy.transform().GetChild(0).GetComponent<Crate>());
    EXPECT_EQ(copy.count, 3);
    EXPECT_EQ(copy.counter->value, 1);
}
