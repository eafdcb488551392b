#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "App/GameSession.h"
#include "Engine/Core/Scene.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/Ui/CurrencyExplosion.h"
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

// The same play-through, timed only over the frames after the first level is done: the process start, the
// Main scene load and level 1, where most things are built or used for the first time, stay out of the
// time. The rate counter is the game time of those frames per second of their wall time.
void BM_SteadyPlay(benchmark::State& state) {
    Velnor::Zandor::RegisterLayer();
    const std::filesystem::path saveDir = Testing::MakeTempFolder("zandor-steady-bench");
    Engine::SaveStore::SetDirectory(saveDir);
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        GameSession session(
            SessionSettings{.levels = static_cast<std::int32_t>(state.range(0)), .story = nullptr});
        GameSession::Outcome outcome = GameSession::Outcome::Playing;
        while (outcome == GameSession::Outcome::Playing && session.Told().LevelsDone() < 1)
            outcome = session.Advance();
        const double gameStart = session.Runtime().GameTime();
        const auto wallStart = std::chrono::steady_clock::now();
        while (outcome == GameSession::Outcome::Playing)
            outcome = session.Advance();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        if (outcome != GameSession::Outcome::Done)
            state.SkipWithError("the bot did not finish its levels");
        state.SetIterationTime(wall.count());
        gameSeconds += session.Runtime().GameTime() - gameStart;
        wallSeconds += wall.count();
    }
    state.counters["steady_game_seconds_per_second"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
    Engine::SaveStore::SetDirectory({});
    std::filesystem::remove_all(saveDir);
}
BENCHMARK(BM_SteadyPlay)->ArgName("levels")->Arg(30)->UseManualTime()->Unit(benchmark::kMillisecond);

// What a frame of the play-through did that may make objects: the kinds a player sees, in this order when
// one frame does several.
enum class FrameKind { SceneLoad, LevelRebuild, CoinBurst, Loot, DieRoll, OtherEvent, Quiet, Count };
constexpr const char* kFrameKindNames[] = {"scene_load", "level_rebuild", "coin_burst", "loot",
                                           "die_roll",   "other_event",   "quiet"};

FrameKind KindOfLines(const std::vector<std::string>& lines, std::size_t told) {
    FrameKind kind = told > 0 ? FrameKind::OtherEvent : FrameKind::Quiet;
    for (std::size_t i = lines.size() - std::min(told, lines.size()); i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.starts_with("level ") && line.ends_with(" started"))
            kind = std::min(kind, FrameKind::LevelRebuild);
        else if (line.starts_with("loot"))
            kind = std::min(kind, FrameKind::Loot);
        else if (line.starts_with("rolled "))
            kind = std::min(kind, FrameKind::DieRoll);
    }
    return kind;
}

struct FrameStats {
    double mean = 0.0;
    double p99 = 0.0;
    double max = 0.0;
    double zeroShare = 0.0;
};

FrameStats StatsOf(std::vector<std::size_t> counts) {
    if (counts.empty())
        return {};
    std::sort(counts.begin(), counts.end());
    double total = 0.0;
    for (const std::size_t count : counts)
        total += static_cast<double>(count);
    const auto frames = static_cast<double>(counts.size());
    return {total / frames, static_cast<double>(counts[counts.size() * 99 / 100]),
            static_cast<double>(counts.back()),
            static_cast<double>(std::count(counts.begin(), counts.end(), std::size_t{0})) / frames};
}

// Allocations per frame over a whole in-process play-through of range(0) levels: the mean, the 99th
// percentile, the largest and the share of frames that allocated nothing, over all frames and over the
// steady ones (all but scene loads), then the mean and largest per kind of frame. A frame's kind is read
// from what the story told and from the coin bursts alive, outside the counted time. The loading scene's
// frames, which build the Main scene in the background, belong to its load.
void BM_AllocationsPerFrame(benchmark::State& state) {
    Velnor::Zandor::RegisterLayer();
    const std::filesystem::path saveDir = Testing::MakeTempFolder("zandor-allocation-bench");
    Engine::SaveStore::SetDirectory(saveDir);
    std::vector<std::size_t> perFrame;
    std::vector<FrameKind> kinds;
    for (auto _ : state) {
        perFrame.clear();
        kinds.clear();
        GameSession session(
            SessionSettings{.levels = static_cast<std::int32_t>(state.range(0)), .story = nullptr});
        GameSession::Outcome outcome = GameSession::Outcome::Playing;
        std::size_t bursts = 0;
        bool mainLoaded = false;
        while (outcome == GameSession::Outcome::Playing) {
            const Engine::Scene* scene = &session.Runtime().ActiveScene();
            const std::uint64_t toldBefore = session.Told().LinesTold();
            {
                const Testing::AllocationCounter counter;
                outcome = session.Advance();
                perFrame.push_back(counter.Count());
            }
            const std::size_t burstsNow =
                session.Runtime().FindAll<Velnor::Zandor::Ui::CurrencyExplosion>().size();
            FrameKind kind = KindOfLines(session.Told().Lines(), session.Told().LinesTold() - toldBefore);
            if (burstsNow > bursts)
                kind = std::min(kind, FrameKind::CoinBurst);
            const bool sceneChanged = scene != &session.Runtime().ActiveScene();
            if (sceneChanged || !mainLoaded)
                kind = FrameKind::SceneLoad;
            mainLoaded = mainLoaded || sceneChanged;
            bursts = burstsNow;
            kinds.push_back(kind);
        }
    }
    std::vector<std::size_t> steady;
    std::vector<std::vector<std::size_t>> byKind(static_cast<std::size_t>(FrameKind::Count));
    for (std::size_t i = 0; i < perFrame.size(); ++i) {
        byKind[static_cast<std::size_t>(kinds[i])].push_back(perFrame[i]);
        if (kinds[i] != FrameKind::SceneLoad)
            steady.push_back(perFrame[i]);
    }
    const FrameStats all = StatsOf(perFrame);
    const FrameStats calm = StatsOf(steady);
    state.counters["frames"] = static_cast<double>(perFrame.size());
    state.counters["allocs_mean"] = all.mean;
    state.counters["allocs_p99"] = all.p99;
    state.counters["allocs_max"] = all.max;
    state.counters["zero_share"] = all.zeroShare;
    state.counters["steady_mean"] = calm.mean;
    state.counters["steady_p99"] = calm.p99;
    state.counters["steady_max"] = calm.max;
    state.counters["steady_zero_share"] = calm.zeroShare;
    for (std::size_t k = 0; k < byKind.size(); ++k) {
        const FrameStats stats = StatsOf(byKind[k]);
        const std::string name = kFrameKindNames[k];
        state.counters[name + "_frames"] = static_cast<double>(byKind[k].size());
        state.counters[name + "_mean"] = stats.mean;
        state.counters[name + "_max"] = stats.max;
    }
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
