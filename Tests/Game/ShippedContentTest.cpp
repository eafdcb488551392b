#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentValidator.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/ZandorLayer.h"

// Every shipped scene, template and data asset loads without a problem. Shipped content names classes of
// every layer, so this registers the game's layer, which registers the engine's types and the foundation
// library's layer first; that is why this test is a binary of its own, apart from engine_tests.
TEST(ContentValidator, ShippedContentHasNoProblems) {
    Velnor::Zandor::RegisterLayer();
    Engine::Assets::SetRoot(ZANDOR_ASSETS_SOURCE_DIR);
    std::vector<std::string> lines;
    {
        Engine::Runtime runtime;
        lines = Engine::ContentValidator::CheckAll();
    }
    Engine::Assets::SetRoot({});
    EXPECT_EQ(lines, std::vector<std::string>{});
}
