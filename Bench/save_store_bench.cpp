#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Save/SaveStore.h"

namespace {

// The game's level record, {"level": N}.
struct LevelRecord {
    int level = 1;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelRecord, level)

// One SaveAndSync of the game: the level record saved under its key and the store written to its file,
// with every fsync or without any.
void SaveStoreWrite(benchmark::State& state) {
    const bool sync = state.range(0) != 0;
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("zandor-save-bench-" + std::to_string(::getpid()));
    Engine::SaveStore::SetDirectory(directory);
    {
        Engine::SaveStore::Options options;
        options.syncToDisk = sync;
        Engine::SaveStore store("savegame.json", options);
        LevelRecord record;
        for (auto _ : state) {
            ++record.level;
            store.Save("SaveData100", record);
            if (!store.Write()) {
                state.SkipWithError("the save store could not write");
                break;
            }
        }
    }
    Engine::SaveStore::SetDirectory({});
    std::filesystem::remove_all(directory);
}

}  // namespace

BENCHMARK(SaveStoreWrite)->Name("SaveStoreWriteWithFsync")->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveStoreWrite)->Name("SaveStoreWriteWithoutFsync")->Arg(0)->Unit(benchmark::kMicrosecond);
