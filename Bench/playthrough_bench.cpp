#include <benchmark/benchmark.h>

#include <filesystem>

#include "App/GameSession.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/ZandorLayer.h"

namespace {

// The bot plays level 1 of the shipped content from the loading scene to the game-done panel; the rate
// counter is seconds of game time per second of wall time.
void BM_PlayLevelOne(benchmark::State& state) {
    Velnor::Zandor::RegisterLayer();
    const std::filesystem::path saveDir = std::filesystem::temp_directory_path() / "zandor-playthrough-bench";
    Engine::SaveStore::SetDirectory(saveDir);
    double gameSeconds = 0.0;
    for (auto _ : state) {
        GameSession session(SessionSettings{.levels = 1, .story = nullptr});
        GameSession::Outcome outcome = GameSession::Outcome::Playing;
        while (outcome == GameSession::Outcome::Playing)
            outcome = session.Advance();
        if (outcome != GameSession::Outcome::Done)
            state.SkipWithError("the bot did not finish level 1");
        gameSeconds += session.Runtime().GameTime();
    }
    state.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    Engine::SaveStore::SetDirectory({});
    std::filesystem::remove_all(saveDir);
}
BENCHMARK(BM_PlayLevelOne)->Unit(benchmark::kMillisecond);

}  // namespace
