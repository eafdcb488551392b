#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Image.h"
#include "Scripts/ZandorLayer.h"

namespace {

// A loading scene whose bar is recorded every frame until "Main" replaces it.
class LoadSceneTest : public ::testing::Test {
protected:
    LoadSceneTest()
        : root(std::filesystem::temp_directory_path() / ("zandor-load-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root / "scenes");
        std::ofstream(root / "scenes/Loading.scene.json") << R"({"objects": [
            {"name": "Screen", "components": [{"type": "LoadScene", "barFill": {"ref": 2}}]},
            {"name": "BarFill", "components": [{"id": 2, "type": "Engine::Image", "fillAmount": 0.25}]}]})";
        std::ofstream(root / "scenes/Main.scene.json") << R"({"objects": [{"name": "Main"}]})";
        Engine::Assets::SetRoot(root);
        Velnor::Zandor::RegisterLayer();
    }
    ~LoadSceneTest() override {
        Engine::Assets::SetRoot({});
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
};

}  // namespace

TEST_F(LoadSceneTest, FillsTheBarWithRisingProgressUntilMainReplacesTheLoadingScene) {
    Engine::Runtime runtime(Engine::RuntimeSettings{.backgroundThreads = false});
    Engine::Scenes::Load("Loading");
    const Engine::Image* bar = Engine::FindAll<Engine::Image>().front();
    std::vector<float> shown;
    for (int frame = 0; frame < 10 && runtime.ActiveScene().Name() == "Loading"; ++frame) {
        runtime.Tick(1.0f / 60.0f);
        if (runtime.ActiveScene().Name() == "Loading")
            shown.push_back(bar->FillAmount());
    }
    // The first value is written in the frame loading starts; the bar is never forced to full.
    EXPECT_EQ(shown, (std::vector<float>{0.0f, 0.5f, 0.9f}));
    EXPECT_EQ(runtime.ActiveScene().Name(), "Main");
    EXPECT_EQ(runtime.ActiveScene().Roots()[0]->sceneObject().Name(), "Main");
}
