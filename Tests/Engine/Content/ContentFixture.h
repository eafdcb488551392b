#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/DataAsset.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/EngineTypes.h"
#include "Support/AssetFolder.h"

namespace Testing {

enum class Mood { Calm, Angry };

struct Range {
    float min = 0.0f;
    float max = 0.0f;
    static void Describe(Engine::TypeBuilder<Range>& type) {
        type.Field<&Range::min>("min").Field<&Range::max>("max");
    }
};

struct Counter : Engine::DataAsset {
    std::int32_t value = 0;
    static void Describe(Engine::TypeBuilder<Counter>& type) { type.Field<&Counter::value>("value"); }
};

// A component with one field of every kind, that records what it saw when it was created.
struct Crate : Engine::Component {
    std::int32_t count = 0;
    float weight = 0.0f;
    bool open = false;
    std::string label;
    glm::vec3 offset{0.0f};
    glm::vec4 tint{0.0f};
    Mood mood = Mood::Calm;
    Range range;
    std::vector<std::int32_t> sizes;
    Engine::Ref<Crate> neighbour;
    Engine::Ref<Engine::SceneObject> marker;
    Engine::Ref<Engine::Transform> anchor;
    Engine::Ref<Counter> counter;
    Engine::Template<Crate> spawn;
    Engine::Event<> onOpen;

    bool sawNeighbourAtCreate = false;
    std::vector<std::string> calls;

    void Open() { calls.push_back("Open"); }
    void Add(std::int32_t amount) { calls.push_back("Add " + std::to_string(amount)); }
    void Name(std::string name) { calls.push_back("Name " + name); }

    static void Describe(Engine::TypeBuilder<Crate>& type) {
        type.Name("Testing::Crate")
            .Field<&Crate::count>("count")
            .Field<&Crate::weight>("weight")
            .Field<&Crate::open>("open")
            .Field<&Crate::label>("label")
            .Field<&Crate::offset>("offset")
            .Field<&Crate::tint>("tint")
            .Field<&Crate::mood>("mood")
            .Field<&Crate::range>("range")
            .Field<&Crate::sizes>("sizes")
            .Field<&Crate::neighbour>("neighbour")
            .Field<&Crate::marker>("marker")
            .Field<&Crate::anchor>("anchor")
            .Field<&Crate::counter>("counter")
            .Field<&Crate::spawn>("spawn")
            .Field<&Crate::onOpen>("onOpen")
            .Method<&Crate::Open>("Open")
            .Method<&Crate::Add>("Add")
            .Method<&Crate::Name>("Name");
    }

protected:
    void OnCreate() override { sawNeighbourAtCreate = static_cast<bool>(neighbour); }
};

// A temporary Assets/ folder and a Runtime, with the engine's and the test's types registered.
class ContentTest : public ::testing::Test {
protected:
    ContentTest() {
        Engine::RegisterEngineTypes();
        Engine::TypeRegistry::RegisterEnum<Mood>({{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
        Engine::TypeRegistry::Register<Range>();
        Engine::TypeRegistry::Register<Counter>();
        Engine::TypeRegistry::Register<Crate>();
    }

    void Write(const std::string& path, const std::string& text) const { assets.Write(path, text); }
    std::string Shown(const std::string& path) const { return assets.Shown(path); }

    // The template of a chain at `index`: chain<length>/T<index>.template.json.
    static std::string ChainLink(int length, int index) {
        return "chain" + std::to_string(length) + "/T" + std::to_string(100000 + index) + ".template.json";
    }

    // A chain of `length` Crate templates, each spawning the next; the last one spawns `last` (a JSON value:
    // a quoted path or null). Returns the path of the first.
    std::string WriteChain(int length, const std::string& last = "null") const {
        for (int i = 0; i < length; ++i) {
            const std::string next = i + 1 < length ? "\"" + ChainLink(length, i + 1) + "\"" : last;
            Write(ChainLink(length, i),
                  R"({"objects": [{"components": [{"type": "Testing::Crate", "spawn": )" + next + "}]}]}");
        }
        return ChainLink(length, 0);
    }

    // Builds and destroys, twice, a template of `objects` objects with a Crate each: the runtime's lists and
    // the object table have grown as far as a build of that size takes them.
    void GrowListsFor(int objects) {
        std::string text = R"({"objects": [{"id": 1, "name": "Grown"})";
        for (int i = 1; i < objects; ++i)
            text += R"(, {"parent": {"ref": 1}, "components": [{"type": "Testing::Crate"}]})";
        Write("grown/" + std::to_string(objects) + ".template.json", text + "]}");
        const auto grown = Engine::Assets::LoadTemplate<Engine::SceneObject>(
            "grown/" + std::to_string(objects) + ".template.json");
        for (int round = 0; round < 2; ++round) {
            Engine::Destroy(Engine::Instantiate(grown));
            runtime.Tick(0.02f);
        }
    }

    AssetFolder assets{"zandor-content"};
    Engine::Runtime runtime;
};

}  // namespace Testing
