#include <gtest/gtest.h>
#include <vector>

#include "Engine/Content/Scenes.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Image.h"
#include "Scripts/ZandorLayer.h"
#include "Support/AssetFolder.h"

namespace {

// A loading scene whose bar is recorded every frame until "Main" replaces it.
class LoadSceneTest : public ::testing::Test {
protected:
    LoadSceneTest() {
        assets.Write("scenes/Loading.scene.json", R"({"objects": [
            {"name": "Screen", "components": [{"type": "LoadScene", "barFill": {"ref": 2}}]},
            {"name": "BarFill", "components": [{"id": 2, "type": "Engine::Image", "fillAmount": 0.25}]}]})");
        assets.Write("scenes/Main.scene.json", R"({"objects": [{"name": "Main"}]})");
        Velnor::Zandor::RegisterLayer();
    }

    Testing::AssetFolder assets{"zandor-load"};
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
