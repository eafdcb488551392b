#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasRegistry.h"
#include "Engine/Ui/UiRect.h"

namespace {

// An overlay canvas of 20 panels with 9 buttons each (200 elements), laid out in a grid.
struct ButtonGrid {
    Engine::Runtime runtime;
    Engine::Canvas& canvas = runtime.CreateObject("Canvas").AddComponent<Engine::Canvas>();

    ButtonGrid() {
        for (int p = 0; p < 20; ++p) {
            Engine::UiRect& panel = runtime.CreateObject("Panel" + std::to_string(p), &canvas.transform())
                                        .AddComponent<Engine::UiRect>();
            panel.SetAnchorMin({0, 0});
            panel.SetAnchorMax({1, 1});
            panel.SetSizeDelta({0, 0});
            for (int b = 0; b < 9; ++b) {
                Engine::SceneObject& button = runtime.CreateObject("Button", &panel.transform());
                Engine::UiRect& rect = button.AddComponent<Engine::UiRect>();
                rect.SetSizeDelta({60, 40});
                rect.SetAnchoredPosition(
                    {(b % 3) * 200.0f - 200.0f + p, (b / 3) * 300.0f - 300.0f + p * 10.0f});
                button.AddComponent<Engine::Button>();
            }
        }
        runtime.Tick(1.0f / 60.0f);
    }
};

// One hit test at a screen point; the point decides how much of the canvas the front-to-back walk passes.
void HitTest(benchmark::State& state, glm::vec2 point) {
    ButtonGrid grid;
    Engine::Canvas* owner = nullptr;
    auto& registry = grid.runtime.Service<Engine::CanvasRegistry>();
    for (auto _ : state)
        benchmark::DoNotOptimize(registry.ButtonAt(point, owner));
}
// Misses every button: walks all 200 elements.
BENCHMARK_CAPTURE(HitTest, Miss, glm::vec2(5, 5));
// A button at the back: the walk passes most of the canvas before it finds it.
BENCHMARK_CAPTURE(HitTest, BackButton, glm::vec2(160, 340));
// The frontmost button: found first.
BENCHMARK_CAPTURE(HitTest, FrontButton, glm::vec2(579, 1130));

// One frame of the canvas with nothing pressed: its layout pass over the 200 elements.
void SteadyFrame(benchmark::State& state) {
    ButtonGrid grid;
    for (auto _ : state)
        grid.runtime.Tick(1.0f / 60.0f);
}
BENCHMARK(SteadyFrame);

}  // namespace
