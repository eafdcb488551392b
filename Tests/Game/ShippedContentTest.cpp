#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentValidator.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/ZandorLayer.h"
#include "Support/AssetFolder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> CheckShippedContent() {
    Engine::Runtime runtime;
    return Engine::ContentValidator::CheckAll(Velnor::Zandor::SceneNames());
}

}  // namespace

// Every shipped scene, template and data asset loads without a problem. Shipped content names classes of
// every layer, so this registers the game's layer, which registers the engine's types and the foundation
// library's layer first; that is why this test is a binary of its own, apart from engine_tests.
TEST(ContentValidator, ShippedContentHasNoProblems) {
    Velnor::Zandor::RegisterLayer();
    Engine::Assets::SetRoot(ZANDOR_ASSETS_SOURCE_DIR);
    const std::vector<std::string> lines = CheckShippedContent();
    Engine::Assets::SetRoot({});
    EXPECT_EQ(lines, std::vector<std::string>{});
}

// Content the game cannot start from, though every file there is well formed, is a problem of the file.
TEST(ContentValidator, ContentTheGameCannotStartFromIsAProblem) {
    struct Case {
        const char* name;
        std::function<void(const Testing::AssetFolder&)> change;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"no game scene", [](const auto& assets) { fs::remove(assets.Root() / "scenes/Main.scene.json"); },
         "Assets/scenes/Main.scene.json: /: no such scene file; the game loads scene \"Main\" from it"},
        {"a folder in place of the game scene",
         [](const auto& assets) {
             fs::remove(assets.Root() / "scenes/Main.scene.json");
             fs::create_directory(assets.Root() / "scenes/Main.scene.json");
         },
         "Assets/scenes/Main.scene.json: /: no such scene file; the game loads scene \"Main\" from it"},
        {"no loading scene",
         [](const auto& assets) { fs::remove(assets.Root() / "scenes/Loading.scene.json"); },
         "Assets/scenes/Loading.scene.json: /: no such scene file; the game loads scene \"Loading\" from it"},
        {"no level",
         [](const auto& assets) {
             assets.Write("levels/LevelGenerator.asset.json", R"({"type": "LevelGenerator", "levels": []})");
         },
         "Assets/levels/LevelGenerator.asset.json: /: the level list \"levels\" is empty; name at least one "
         "level template"},
    };
    Velnor::Zandor::RegisterLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Testing::AssetFolder assets("zandor-shipped-content");
        fs::copy(ZANDOR_ASSETS_SOURCE_DIR, assets.Root(), fs::copy_options::recursive);
        c.change(assets);
        // The cases name files as "Assets/..."; problems name them in the folder read.
        std::vector<std::string> lines = CheckShippedContent();
        for (std::string& line : lines) {
            if (line.starts_with(assets.Shown("")))
                line.replace(0, assets.Shown("").size(), "Assets/");
        }
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.problem), lines.end())
            << ::testing::PrintToString(lines);
    }
}
