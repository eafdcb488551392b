/*
 * Checks that loading a template calls the stocking function registered for a component class once
 * for each copy the template holds, and that neither loading it again nor instantiating it calls
 * that function any more.
 */
#include <gtest/gtest.h>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentFixture.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Content/TemplateStock.h"

namespace Testing {
namespace {

int stockedCopies = 0;

// A component whose copies take more than their own memory, named by this test alone.
struct Stocked : Engine::Component {
    static void Describe(Engine::TypeBuilder<Stocked>& type) { type.Name("Testing::Stocked"); }
};

}  // namespace

TEST_F(ContentTest, ATemplateStocksEachCopyOfAClassThatNamesWhatItTakesOnceWhenItLoads) {
    Engine::TypeRegistry::Register<Stocked>();
    Engine::TemplateStock::Register(typeid(Stocked), [] { ++stockedCopies; });
    stockedCopies = 0;
    Write("templates/Pair.template.json", R"({"objects": [
      {"id": 1, "components": [{"type": "Testing::Stocked"}, {"type": "Testing::Crate"}]},
      {"parent": {"ref": 1}, "components": [{"type": "Testing::Stocked"}]}]})");
    // The two objects in the template carry one Testing::Stocked each, so this load brings the
    // count from 0 to 2; the Crate beside the first adds nothing to it.
    const auto pair = Engine::Assets::LoadTemplate<Crate>("templates/Pair.template.json");
    EXPECT_EQ(stockedCopies, 2);
    Engine::Assets::LoadTemplate<Crate>("templates/Pair.template.json");
    Engine::Instantiate(pair);
    EXPECT_EQ(stockedCopies, 2) << "a cached template and its copies stock nothing more";
}

}  // namespace Testing
