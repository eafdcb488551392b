#include "App/HeadlessGame.h"

#include <cmath>
#include <string>

#include "Engine/Content/ContentError.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Image.h"

namespace {

constexpr int kLongestLoadFrames = 60 * 30;

// The loading scene's progress bar: the image whose name says so.
const Engine::Image* FindBar() {
    for (const Engine::Image* image : Engine::FindAll<Engine::Image>()) {
        if (image->sceneObject().Name() == "BarFill")
            return image;
    }
    return nullptr;
}

}  // namespace

int HeadlessGame::Run() {
    Engine::Runtime runtime(Engine::RuntimeSettings{.backgroundThreads = false});
    try {
        Engine::Scenes::Load("Loading");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: cannot start: %s\n", error.what());
        return 1;
    }
    std::fprintf(out, "loading screen shown\n");
    float shown = -1.0f;
    for (int frameNumber = 1; frameNumber <= kLongestLoadFrames; ++frameNumber) {
        runtime.Tick(frame);
        if (runtime.ActiveScene().Name() == "Main") {
            std::fprintf(out, "scene Main loaded after %d frames\n", frameNumber);
            return 0;
        }
        if (const Engine::Image* bar = FindBar(); bar && bar->FillAmount() != shown) {
            shown = bar->FillAmount();
            std::fprintf(out, "loading bar at %d%%\n", static_cast<int>(std::lround(shown * 100.0f)));
        }
    }
    std::fprintf(stderr, "zandor: the scene Main did not load within %d frames\n", kLongestLoadFrames);
    return 1;
}
