// What making the game's sounds at start-up costs, against the frame it delays.
#include <benchmark/benchmark.h>

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Audio/SoundClip.h"
#include "Engine/Audio/Synthesizer.h"
#include "Engine/Core/Runtime.h"
#include "Scripts/SoundBank.h"

namespace {

// Every cue of the game rendered into a fresh Runtime's audio service, as the game does once at start-up.
void BM_MakeEveryGameSound(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        Engine::Runtime runtime;
        Velnor::Zandor::SoundBank::AddClips();
        state.PauseTiming();
        samples = 0;
        for (const Engine::SoundRecipe& recipe : Velnor::Zandor::SoundBank::Recipes())
            samples += Engine::Audio::Service().FindClip(recipe.name)->samples.size();
        state.ResumeTiming();
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_MakeEveryGameSound)->Unit(benchmark::kMillisecond);

// One Runtime without sounds, to take its own cost out of the figure above.
void BM_EmptyRuntime(benchmark::State& state) {
    for (auto _ : state) {
        Engine::Runtime runtime;
        benchmark::DoNotOptimize(&runtime);
    }
}
BENCHMARK(BM_EmptyRuntime)->Unit(benchmark::kMillisecond);

// The longest cue alone.
void BM_RenderGameOver(benchmark::State& state) {
    const std::vector<Engine::SoundRecipe> recipes = Velnor::Zandor::SoundBank::Recipes();
    const Engine::SoundRecipe* longest = &recipes.front();
    for (const Engine::SoundRecipe& recipe : recipes) {
        if (recipe.name == Velnor::Zandor::SoundBank::GameOver)
            longest = &recipe;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::Synthesizer::Render(*longest));
}
BENCHMARK(BM_RenderGameOver)->Unit(benchmark::kMicrosecond);

}  // namespace
