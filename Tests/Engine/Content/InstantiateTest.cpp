#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

#include "ContentFixture.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Core/Objects.h"
#include "Support/AllocationCounter.h"

using Testing::ContentTest;
using Testing::Crate;

namespace {

// A component of a size no other test makes, so that no destroyed one left its memory behind.
struct Bulky : Engine::Component {
    std::array<std::byte, 2040> payload{};
    static void Describe(Engine::TypeBuilder<Bulky>& type) { type.Name("Testing::Bulky"); }
};

// Added by an Adder as it is created, of a size no other test makes.
struct AddedPart : Engine::Component {
    std::array<std::byte, 2056> payload{};
    static void Describe(Engine::TypeBuilder<AddedPart>& type) { type.Name("Testing::AddedPart"); }
};

struct Adder : Engine::Component {
    static void Describe(Engine::TypeBuilder<Adder>& type) { type.Name("Testing::Adder").Adds<AddedPart>(); }

protected:
    void OnCreate() override { sceneObject().AddComponent<AddedPart>(); }
};

// Authored text and a list kept in object memory, of lengths no other test makes.
struct Captioned : Engine::Component {
    Engine::RecycledString caption;
    Engine::RecycledVector<float> marks;
    static void Describe(Engine::TypeBuilder<Captioned>& type) {
        type.Name("Testing::Captioned")
            .Field<&Captioned::caption>("caption")
            .Field<&Captioned::marks>("marks");
    }
};

// Copies of a template of the shape a test looks at, made and destroyed first: the build's lists have grown
// to that shape, and they are not the memory the looked-at template sets aside.
void BuildTwice(Engine::Runtime& runtime, const std::string& path) {
    const auto shape = Engine::Assets::LoadTemplate<Crate>(path);
    for (int round = 0; round < 2; ++round) {
        Engine::Destroy(Engine::Instantiate(shape).sceneObject());
        runtime.Tick(0.02f);
    }
}

}  // namespace

// A crate with a fix-up reference to its child crate and an asset whose path is too long to be kept inside
// a string.
const char* const kPairTemplate = R"({"objects": [
  {"id": 1, "name": "Pair", "components": [{"type": "Testing::Crate", "count": 3, "mood": "Angry",
                                            "neighbour": {"ref": 21},
                                            "counter": "counters/shared-counter.asset.json"}]},
  {"id": 2, "name": "Inner", "parent": {"ref": 1}, "components": [{"id": 21, "type": "Testing::Crate"}]}
]})";

// Once a copy was destroyed, a new one reuses the memory of its objects, of their component and child
// lists, and of the build's lists; asset paths are read where the parsed file keeps them.
TEST_F(ContentTest, InstantiatingATemplateAgainAllocatesNothing) {
    Write("templates/Pair.template.json", kPairTemplate);
    Write("counters/shared-counter.asset.json", R"({"type": "Testing::Counter", "value": 1})");
    const auto pair = Engine::Assets::LoadTemplate<Crate>("templates/Pair.template.json");
    for (int round = 0; round < 2; ++round) {
        Engine::Destroy(Engine::Instantiate(pair).sceneObject());
        runtime.Tick(0.02f);
    }
    const Testing::AllocationCounter counter;
    Crate& copy = Engine::Instantiate(pair);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(copy.neighbour.Get(), copy.transform().GetChild(0).GetComponent<Crate>());
    EXPECT_EQ(copy.count, 3);
    EXPECT_EQ(copy.counter->value, 1);
}

// A template sets its copy's object memory aside when it loads: the first copy built in play takes it
// instead of asking the heap, as later copies take a destroyed one's.
TEST_F(ContentTest, TheFirstCopyOfALoadedTemplateTakesMemorySetAsideWhenItLoaded) {
    Engine::TypeRegistry::Register<Bulky>();
    const auto shaped = [](const char* type) {
        return std::string(R"({"objects": [
          {"id": 1, "name": "Root", "components": [{"type": ")") +
               type + R"("}, {"type": "Testing::Crate"}]},
          {"id": 2, "name": "Child", "parent": {"ref": 1}, "components": [{"type": ")" +
               type + R"("}]}]})";
    };
    Write("templates/Crates.template.json", shaped("Testing::Crate"));
    Write("templates/Heavy.template.json", shaped("Testing::Bulky"));
    BuildTwice(runtime, "templates/Crates.template.json");
    const auto heavy = Engine::Assets::LoadTemplate<Crate>("templates/Heavy.template.json");

    const Testing::AllocationCounter counter;
    Crate& copy = Engine::Instantiate(heavy);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_NE(copy.transform().GetChild(0).GetComponent<Bulky>(), nullptr);
}

// A class that declares what its OnCreate adds has the first copy of a template sized and stocked for it.
TEST_F(ContentTest, ComponentsAddedAsACopyIsCreatedTakeMemorySetAsideForThem) {
    Engine::TypeRegistry::Register<AddedPart>();
    Engine::TypeRegistry::Register<Adder>();
    const char* const crates = R"({"objects": [{"id": 1, "name": "Root", "components": [
        {"type": "Testing::Crate"}, {"type": "Testing::Crate"}]}]})";
    Write("templates/Crates.template.json", crates);
    Write("templates/Adding.template.json", R"({"objects": [{"id": 1, "name": "Root", "components": [
        {"type": "Testing::Crate"}, {"type": "Testing::Adder"}]}]})");
    BuildTwice(runtime, "templates/Crates.template.json");
    const auto adding = Engine::Assets::LoadTemplate<Crate>("templates/Adding.template.json");

    const Testing::AllocationCounter counter;
    Crate& copy = Engine::Instantiate(adding);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_NE(copy.GetComponent<AddedPart>(), nullptr);
}

// Authored texts too long to be kept inside a string, and authored lists, take object memory the templates
// set aside when they loaded, also for the first copies of two templates built side by side.
TEST_F(ContentTest, AuthoredTextsAndListsOfFirstCopiesTakeMemorySetAsideForThem) {
    Engine::TypeRegistry::Register<Captioned>();
    const std::string caption(333, 'c');
    std::string marks = "0.5";
    for (int i = 1; i < 87; ++i)
        marks += ", 0.5";
    const std::string captioned = R"({"objects": [{"id": 1, "name": "Root", "components": [
        {"type": "Testing::Crate"}, {"type": "Testing::Captioned", "caption": ")" +
                                  caption + R"(", "marks": [)" + marks + "]}]}]}";
    Write("templates/Crates.template.json", R"({"objects": [{"id": 1, "name": "Root", "components": [
        {"type": "Testing::Crate"}, {"type": "Testing::Crate"}]}]})");
    Write("templates/First.template.json", captioned);
    Write("templates/Second.template.json", captioned);
    BuildTwice(runtime, "templates/Crates.template.json");
    const auto first = Engine::Assets::LoadTemplate<Crate>("templates/First.template.json");
    const auto second = Engine::Assets::LoadTemplate<Crate>("templates/Second.template.json");

    const Testing::AllocationCounter counter;
    Engine::Instantiate(first);
    const Captioned* made = Engine::Instantiate(second).GetComponent<Captioned>();
    EXPECT_EQ(counter.Count(), 0u);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->caption, caption.c_str());
    EXPECT_EQ(made->marks.size(), 87u);
}
