/*
 * Compares building a tree of objects from a template loaded once with parsing the JSON text
 * behind it. Both benchmarks use one fixture, which generates the text, writes it under a
 * temporary content root and registers the types. Both count objects as items, so their rates
 * compare directly.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentFile.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/EngineTypes.h"

namespace {

struct Crate : Engine::Component {
    std::int32_t count = 0;
    float weight = 0.0f;
    Engine::Ref<Crate> neighbour;
    static void Describe(Engine::TypeBuilder<Crate>& type) {
        type.Name("Bench::Crate")
            .Field<&Crate::count>("count")
            .Field<&Crate::weight>("weight")
            .Field<&Crate::neighbour>("neighbour");
    }
};

// A root and count - 1 children, each with a crate that refers to the root's crate.
std::string TemplateText(std::int64_t count) {
    // Component id 2 is the root's crate. The child text below refers to it by that number, so the
    // two must change together.
    std::string text =
        R"({"objects": [{"id": 1, "name": "Root", "components": [{"id": 2, "type": "Bench::Crate"}]})";
    // Starts at 1 because the root is the first object: a count of 100 gives 99 children, which
    // keeps the reported items equal to the objects in the file.
    for (std::int64_t i = 1; i < count; ++i) {
        text += R"(, {"name": "Child", "parent": {"ref": 1}, "position": [1, 2, 3], "components": [)";
        text += R"({"type": "Bench::Crate", "count": 3, "weight": 1.5, "neighbour": {"ref": 2}}]})";
    }
    return text + "]}";
}

class TemplateFolder {
public:
    explicit TemplateFolder(std::int64_t count)
        : root(std::filesystem::temp_directory_path() / ("zandor-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root / "templates");
        text = TemplateText(count);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything loads it.
        std::ofstream(root / "templates/Crates.template.json") << text;
        Engine::Assets::SetRoot(root);
        Engine::RegisterEngineTypes();
        Engine::TypeRegistry::Register<Crate>();
    }
    ~TemplateFolder() {
        Engine::Assets::SetRoot({});
        std::filesystem::remove_all(root);
    }
    std::string text;

private:
    std::filesystem::path root;
};

// Building objects from the cached parse; destroying them again is left out of the timing.
void CreateFromCachedTemplate(benchmark::State& state) {
    // Declared before the runtime and so destroyed after it: the types are registered before the
    // runtime exists, and the files stay until it is gone.
    TemplateFolder folder(state.range(0));
    Engine::Runtime runtime;
    const auto crates = Engine::Assets::LoadTemplate<Crate>("templates/Crates.template.json");
    for (auto _ : state) {
        Crate& created = Engine::Instantiate(crates);
        state.PauseTiming();
        runtime.DestroyImmediate(created.sceneObject());
        runtime.Tick(0.0f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The baseline: parsing the same file's JSON text once.
void ParseTemplateText(benchmark::State& state) {
    TemplateFolder folder(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::ContentFile::ParseJson("Crates", folder.text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(CreateFromCachedTemplate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParseTemplateText)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
