// The examples of Docs/Content.md: registering a type, JSON templates and scenes, and data assets.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Content/Template.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "ScratchAssets.h"
#include "Velnor/Base/Values/IntValue.h"
#include "Velnor/Base/VelnorBaseLayer.h"

namespace {

// [content-type]
// A component content can name: the fields files may set and the methods authored calls may use.
class Crate : public Engine::Component {
public:
    std::int32_t coins = 1;
    Engine::Ref<Velnor::Base::Values::IntValue> bank;  // an asset path in content
    Engine::Ref<Engine::SceneObject> lid;              // {"ref": id} of an object of the same file

    void Open() {
        bank->SetValue(bank->Value() + coins);
        lid->SetActive(false);
    }

    static void Describe(Engine::TypeBuilder<Crate>& type) {
        type.Name("Guide::Crate")
            .Field<&Crate::coins>("coins")
            .Field<&Crate::bank>("bank")
            .Field<&Crate::lid>("lid")
            .Method<&Crate::Open>("Open");
    }
};
// [content-type]

// [content-files]
const char* const bankFile = R"({"type": "Velnor::Base::Values::IntValue", "value": 0})";
const char* const crateTemplate = R"({"objects": [
  {"id": 1, "name": "Crate", "components": [
    {"type": "Guide::Crate", "coins": 5, "bank": "values/Bank.asset.json", "lid": {"ref": 2}}]},
  {"id": 2, "name": "Lid", "parent": {"ref": 1}, "position": [0, 1, 0]}
]})";
const char* const mainScene = R"({"objects": [
  {"id": 1, "name": "Shelf", "components": [{"type": "Guide::Crate", "bank": "values/Bank.asset.json"}]}
]})";
// [content-files]

}  // namespace

TEST(GuideContent, TemplatesBuildFreshCopiesThatShareTheirDataAssets) {
    Guide::ScratchAssets assets;
    assets.Write("values/Bank.asset.json", bankFile);
    assets.Write("templates/Crate.template.json", crateTemplate);
    // [content-register]
    // Once at start-up, before the first Runtime: the library's types, then the game's own.
    Velnor::Base::RegisterLayer();
    Engine::TypeRegistry::Register<Crate>();
    // [content-register]
    Engine::Runtime runtime;
    // [content-instantiate]
    Engine::Template<Crate> crate = Engine::Assets::LoadTemplate<Crate>("templates/Crate.template.json");
    Crate& left = Engine::Instantiate(crate, glm::vec3(-2, 0, 0), glm::quat(1, 0, 0, 0));
    Crate& right = Engine::Instantiate(crate, glm::vec3(2, 0, 0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(left.coins, 5);
    EXPECT_EQ(left.lid.Get(), &left.transform().Find("Lid")->sceneObject());  // each copy its own lid
    EXPECT_NE(left.lid, right.lid);

    left.Open();
    right.Open();
    auto& bank = Engine::Assets::Load<Velnor::Base::Values::IntValue>("values/Bank.asset.json");
    EXPECT_EQ(bank.Value(), 10);  // one instance per path, shared by both copies
    EXPECT_FALSE(left.lid->ActiveSelf());
    // [content-instantiate]
}

TEST(GuideContent, ASceneLoadsByNameAndABadFileSaysWhereItIsWrong) {
    Guide::ScratchAssets assets;
    assets.Write("values/Bank.asset.json", bankFile);
    assets.Write("scenes/Main.scene.json", mainScene);
    assets.Write("templates/Bad.template.json",
                 R"({"objects": [{"components": [{"type": "Guide::Crate", "coins": "five"}]}]})");
    Velnor::Base::RegisterLayer();
    Engine::TypeRegistry::Register<Crate>();
    Engine::Runtime runtime;
    // [content-scene]
    Engine::Scenes::Load("Main");  // scenes/Main.scene.json
    ASSERT_EQ(Engine::FindAll<Crate>().size(), 1u);
    EXPECT_EQ(Engine::FindAll<Crate>()[0]->sceneObject().Name(), "Shelf");

    try {
        Engine::Assets::LoadTemplate<Crate>("templates/Bad.template.json");
        FAIL() << "a bad file builds nothing";
    } catch (const Engine::ContentError& error) {
        EXPECT_EQ(error.Location(), "/objects/0/components/0/coins");
        EXPECT_NE(std::string(error.what()).find("expected integer"), std::string::npos);
    }
    // [content-scene]
}
