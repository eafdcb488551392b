#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "App/GameSession.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/ZandorLayer.h"
#include "Tests/Support/AllocationCounter.h"
#include "Tests/Support/TempFolder.h"

namespace {

// In this process, the bot plays range(0) levels of the shipped content from the loading scene to the
// game-done panel; the rate counter is seconds of game time per second of wall time.
void BM_PlayInProcess(benchmark::State& state) {
    Velnor::Zandor::RegisterLayer();
    const std::filesystem::path saveDir = Testing::MakeTempFolder("zandor-playthrough-bench");
    Engine::SaveStore::SetDirectory(saveDir);
    double gameSeconds = 0.0;
    for (auto _ : state) {
        GameSession session(
            SessionSettings{.levels = static_cast<std::int32_t>(state.range(0)), .story = nullptr});
        GameSession::Outcome outcome = GameSession::Outcome::Playing;
        while (outcome == GameSession::Outcome::Playing)
            outcome = session.Advance();
        if (outcome != GameSession::Outcome::Done)
            state.SkipWithError("the bot did not finish its levels");
        gameSeconds += session.Runtime().GameTime();
    }
    state.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    Engine::SaveStore::SetDirectory({});
    std::filesystem::remove_all(saveDir);
}
BENCHMARK(BM_PlayInProcess)->ArgName("levels")->Arg(1)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond);

// Allocations per frame over a whole in-process play-through of range(0) levels, scene loads included:
// the mean, the 99th percentile, the largest, and the share of frames that allocated nothing.
void BM_AllocationsPerFrame(benchmark::State& state) {
    Velnor::Zandor::RegisterLayer();
    const std::filesystem::path saveDir = Testing::MakeTempFolder("zandor-allocation-bench");
    Engine::SaveStore::SetDirectory(saveDir);
    std::vector<std::size_t> perFrame;
    for (auto _ : state) {
        perFrame.clear();
        GameSession session(
            SessionSettings{.levels = static_cast<std::int32_t>(state.range(0)), .story = nullptr});
        GameSession::Outcome outcome = GameSession::Outcome::Playing;
        while (outcome == GameSession::Outcome::Playing) {
            const Testing::AllocationCounter counter;
            outcome = session.Advance();
            perFrame.push_back(counter.Count());
        }
    }
    std::vector<std::size_t> sorted = perFrame;
    std::sort(sorted.begin(), sorted.end());
    double total = 0.0;
    for (const std::size_t count : sorted)
        total += static_cast<double>(count);
    const auto frames = static_cast<double>(sorted.size());
    state.counters["frames"] = frames;
    state.counters["allocs_mean"] = total / frames;
    state.counters["allocs_p99"] = static_cast<double>(sorted[sorted.size() * 99 / 100]);
    state.counters["allocs_max"] = static_cast<double>(sorted.back());
    state.counters["zero_share"] =
        static_cast<double>(std::count(sorted.begin(), sorted.end(), std::size_t{0})) / frames;
    Engine::SaveStore::SetDirectory({});
    std::filesystem::remove_all(saveDir);
}
BENCHMARK(BM_AllocationsPerFrame)->ArgName("levels")->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

// Runs a command through the shell and returns the game time of the last story line ("[  12.34] ..."),
// or -1 when the command failed.
double RunAndReadGameTime(const std::string& command) {
    FILE* output = popen(command.c_str(), "r");
    if (!output)
        return -1.0;
    double gameTime = 0.0;
    char line[512];
    while (std::fgets(line, sizeof line, output)) {
        double stamp = 0.0;
        if (std::sscanf(line, "[%lf]", &stamp) == 1)
            gameTime = stamp;
    }
    return pclose(output) == 0 ? gameTime : -1.0;
}

// The shipped executable as a player starts it, headless with the bot, from process start to exit:
// range(0) levels. The rate counter is game seconds per wall second, process start included.
void BM_PlayWholeProcess(benchmark::State& state) {
    const std::filesystem::path saveDir = Testing::MakeTempFolder("zandor-process-bench");
    const std::string command = std::string(ZANDOR_EXECUTABLE) + " --headless --autoplay --levels " +
                                std::to_string(state.range(0)) + " --save-dir " + saveDir.string();
    double gameSeconds = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(saveDir);
        const double played = RunAndReadGameTime(command);
        if (played < 0.0) {
            state.SkipWithError("the headless run failed");
            break;
        }
        gameSeconds += played;
    }
    state.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(saveDir);
}
BENCHMARK(BM_PlayWholeProcess)
    ->ArgName("levels")
    ->Arg(1)
    ->Arg(3)
    ->Arg(30)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// What starting the executable costs before any game runs: it prints its help and exits.
void BM_ProcessStart(benchmark::State& state) {
    const std::string command = std::string(ZANDOR_EXECUTABLE) + " --help > /dev/null";
    for (auto _ : state) {
        if (RunAndReadGameTime(command) < 0.0) {
            state.SkipWithError("the executable did not start");
            break;
        }
    }
}
BENCHMARK(BM_ProcessStart)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
