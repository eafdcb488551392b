/*
 * Checks the way from JSON files to live objects: templates are loaded and instantiated, scenes
 * are loaded at once or in the background, and bad content is refused with its file and place. The
 * tests write their files into the fixture's asset folder, load them through Assets or Scenes,
 * then look at the fixture's runtime. Files that others refer to are written before the load,
 * because loading follows the references. After a failed load the tests also check that the
 * runtime holds nothing new.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "ContentFixture.h"
#include "Engine/Content/AssetPathError.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/Instantiate.h"
#include "Engine/Content/SceneLoad.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Transform.h"

using Testing::ContentTest;
using Testing::Crate;

namespace {

// Component 2 refers to ids 3 and 4, which stand further down, so references can be filled in only
// once the objects they name exist. Parents are stricter and must be listed earlier, as id 1 is
// here.
const char* const kCrateTemplate = R"({
  "objects": [
    {"id": 1, "name": "Crate", "position": [1, 2, 3], "components": [
      {"id": 2, "type": "Testing::Crate", "count": 4, "weight": 2.5, "open": true, "label": "box",
       "offset": [0, 1, 0], "tint": "#FF000080", "mood": "Angry", "range": {"min": 1, "max": 2},
       "sizes": [3, 1], "neighbour": {"ref": 4}, "marker": {"ref": 3}, "anchor": {"ref": 3},
       "counter": "values/Shared.asset.json",
       "onOpen": [{"target": {"ref": 4}, "method": "Add", "argument": 7}, {"target": {"ref": 4}, "method": "Open"}]}
    ]},
    {"id": 3, "name": "Lid", "parent": {"ref": 1}, "active": false, "layer": 5},
    {"name": "Other", "parent": {"ref": 1}, "components": [{"id": 4, "type": "Testing::Crate"}]}
  ]
})";

// Kept outside the component because ReserveCopies is static and has no object to store into. The
// test that reads it clears it first.
std::vector<std::size_t> reservedCopies;

// A component whose system keeps a list of its copies, named by one test alone.
struct Listed : Engine::Component {
    static void Describe(Engine::TypeBuilder<Listed>& type) { type.Name("Testing::Listed"); }
    // Adds one entry per call, so the length of the list tells how often it was called and each
    // entry how many copies were announced.
    static void ReserveCopies(std::size_t count) { reservedCopies.push_back(count); }
};

}  // namespace

TEST_F(ContentTest, TemplateBuildsObjectsWithEveryFieldKindAndRefsToTheNewCopies) {
    Write("values/Shared.asset.json", R"({"type": "Testing::Counter", "value": 9})");
    Write("templates/Crate.template.json", kCrateTemplate);
    const auto crate = Engine::Assets::LoadTemplate<Crate>("templates/Crate.template.json");

    // The position given here replaces the {1, 2, 3} of the template; the second copy gives none
    // and keeps it.
    Crate& first = Engine::Instantiate(crate, {10, 0, 0}, glm::quat(1, 0, 0, 0));
    Crate& second = Engine::Instantiate(crate);
    EXPECT_EQ(first.count, 4);
    EXPECT_FLOAT_EQ(first.weight, 2.5f);
    EXPECT_TRUE(first.open);
    EXPECT_EQ(first.label, "box");
    // In "#FF000080" the pairs are red FF, green 00, blue 00 and alpha 80. Hexadecimal 80 is 128,
    // so alpha is 128/255, about 0.5.
    EXPECT_EQ(first.tint, glm::vec4(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(first.mood, Testing::Mood::Angry);
    EXPECT_FLOAT_EQ(first.range.max, 2.0f);
    EXPECT_EQ(first.sizes, (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(first.transform().Position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(second.transform().Position(), glm::vec3(1, 2, 3));

    Engine::Transform* lid = first.transform().Find("Lid");
    ASSERT_NE(lid, nullptr);
    // Marker and anchor both refer to id 3, but one yields the scene object and the other its
    // transform: the type of the field decides what a reference to an object gives.
    EXPECT_EQ(first.marker.Get(), &lid->sceneObject());
    EXPECT_EQ(first.anchor.Get(), lid);
    EXPECT_FALSE(lid->sceneObject().ActiveSelf());
    EXPECT_EQ(lid->sceneObject().Layer(), 5);
    // Id 4 belongs to a component, and the reference leads to the one inside the same copy. That
    // is why the neighbour's parent is this copy's root and the two copies have different
    // neighbours.
    EXPECT_EQ(first.neighbour->sceneObject().transform().Parent(), &first.transform());
    EXPECT_NE(first.neighbour.Get(), second.neighbour.Get());
    EXPECT_TRUE(first.sawNeighbourAtCreate);

    // An asset path works the other way from a reference: both copies share one counter, and just
    // one is loaded. Its name is the file name without folder and endings, so
    // "values/Shared.asset.json" gives "Shared".
    EXPECT_EQ(first.counter.Get(), second.counter.Get());
    EXPECT_EQ(first.counter->value, 9);
    EXPECT_EQ(first.counter->Name(), "Shared");
    EXPECT_EQ(Engine::FindAllLoaded<Testing::Counter>().size(), 1u);

    first.onOpen.Invoke();
    // The calls run in the order in which the file lists them, and the argument 7 reaches Add.
    EXPECT_EQ(first.neighbour->calls, (std::vector<std::string>{"Add 7", "Open"}));
}

// A class whose system keeps a list hears once per template load how many copies it holds, so the list
// grows once; a cached template and its copies reserve nothing more.
TEST_F(ContentTest, ATemplateReservesEachClassOnceForAllItsCopiesWhenItLoads) {
    // The type has to be registered before the template is read, since a component type that is
    // not known is an error.
    Engine::TypeRegistry::Register<Listed>();
    reservedCopies.clear();
    Write("templates/Pair.template.json", R"({"objects": [
      {"id": 1, "components": [{"type": "Testing::Listed"}, {"type": "Testing::Crate"}]},
      {"parent": {"ref": 1}, "components": [{"type": "Testing::Listed"}]}]})");
    const auto pair = Engine::Assets::LoadTemplate<Crate>("templates/Pair.template.json");
    // One component sits on the parent and one on the child, so the class hears a single 2 and not
    // 1 twice.
    EXPECT_EQ(reservedCopies, std::vector<std::size_t>{2});
    Engine::Assets::LoadTemplate<Crate>("templates/Pair.template.json");
    Engine::Instantiate(pair);
    // Still one entry: neither the second load, which is served from the cache, nor the new copy
    // has announced anything.
    EXPECT_EQ(reservedCopies, std::vector<std::size_t>{2});
}

TEST_F(ContentTest, TemplatesAreParsedOnceAndCached) {
    Write("values/Shared.asset.json", R"({"type": "Testing::Counter"})");
    Write("templates/Crate.template.json", kCrateTemplate);
    const auto a = Engine::Assets::LoadTemplate<Crate>("templates/Crate.template.json");
    const auto b = Engine::Assets::LoadTemplate<Crate>("templates/Crate.template.json");
    // The same address means that both handles share one parsed content.
    EXPECT_EQ(a.Content(), b.Content());
}

// A chain of templates that refer to each other is read file by file nested in the one before, so past a
// stated length it is refused with a problem of the file that goes too deep, not a stack overflow.
TEST_F(ContentTest, AChainOfTemplatesLongerThanSixtyFourFilesIsAProblemOfTheFileThatGoesTooDeep) {
    // 64 is the longest chain allowed and 65 the shortest refused. 10000 shows that the limit
    // stops the reading early, however long the chain is.
    for (const int length : {64, 65, 10000}) {
        SCOPED_TRACE(length);
        const std::string first = WriteChain(length);
        if (length <= 64) {
            EXPECT_NO_THROW(Engine::Assets::LoadTemplate<Crate>(first));
            continue;
        }
        try {
            Engine::Assets::LoadTemplate<Crate>(first);
            ADD_FAILURE() << "no error";
        } catch (const Engine::ContentError& error) {
            // Links count from 0, so link 63 is the 64th file and the last one read. The problem
            // is placed at its spawn field, which names link 64.
            EXPECT_EQ(error.File(), Engine::Assets::DisplayName(ChainLink(length, 63)));
            EXPECT_EQ(error.Location(), "/objects/0/components/0/spawn");
            EXPECT_EQ(error.Problem(),
                      "templates and data assets refer to each other more than 64 files deep at \"" +
                          ChainLink(length, 64) + "\"; make the chain of references shorter");
        }
    }
}

TEST_F(ContentTest, BadContentIsReportedWithFileAndPointerAndBuildsNothing) {
    // The message holds the file, the place as a JSON pointer and the problem. Positions in the
    // pointer count from 0, so "/objects/1/id" is the id of the second object.
    struct Case {
        const char* name;
        std::string content;
        std::string message;
    };
    const std::string file = Shown("scenes/Bad.scene.json") + ": ";
    // Some rows have two faults and fix which is told first. An unknown member comes before the
    // bad layer, a bad id before a bad name, and an unknown component type before that component's
    // bad id. Changing the order of the checks in the reader changes these messages.
    const std::vector<Case> cases = {
        {"wrong kind", R"({"objects": [{"components": [{"type": "Testing::Crate", "count": "three"}]}]})",
         file + "/objects/0/components/0/count: expected integer, got string"},
        {"unknown type", R"({"objects": [{"components": [{"type": "Testing::Nope"}]}]})",
         file + "/objects/0/components/0/type: unknown component type \"Testing::Nope\""},
        {"unknown field", R"({"objects": [{"components": [{"type": "Testing::Crate", "colour": 1}]}]})",
         file + "/objects/0/components/0/colour: unknown field \"colour\" of Testing::Crate"},
        {"dangling ref",
         R"({"objects": [{"components": [{"type": "Testing::Crate", "neighbour": {"ref": 9}}]}]})",
         file + "/objects/0/components/0/neighbour/ref: no object or component has id 9"},
        {"ref of the wrong type",
         R"({"objects": [{"id": 1}, {"components": [{"type": "Testing::Crate", "neighbour": {"ref": 1}}]}]})",
         file + "/objects/1/components/0/neighbour/ref: expected a reference to a Testing::Crate, scene "
                "object \"\" has none"},
        {"duplicate id", R"({"objects": [{"id": 1}, {"id": 1}]})", file + "/objects/1/id: duplicate id 1"},
        {"bad enum", R"({"objects": [{"components": [{"type": "Testing::Crate", "mood": "Sad"}]}]})",
         file + "/objects/0/components/0/mood: \"Sad\" is not a Testing::Mood (one of Calm, Angry)"},
        {"unknown method",
         R"({"objects": [{"components": [{"id": 2, "type": "Testing::Crate", "onOpen": [{"target": {"ref": 2}, "method": "Close"}]}]}]})",
         file + "/objects/0/components/0/onOpen/0/method: no method \"Close\" that content can call on its "
                "target"},
        {"missing argument",
         R"({"objects": [{"components": [{"id": 2, "type": "Testing::Crate", "onOpen": [{"target": {"ref": 2}, "method": "Add"}]}]}]})",
         file + "/objects/0/components/0/onOpen/0: method \"Add\" needs an argument"},
        {"missing asset",
         R"({"objects": [{"components": [{"type": "Testing::Crate", "counter": "values/None.asset.json"}]}]})",
         file + "/objects/0/components/0/counter: there is no content file " +
             Shown("values/None.asset.json") + "; check the path, relative to Assets/, and its spelling"},
        {"path leaving assets",
         R"({"objects": [{"components": [{"type": "Testing::Crate", "counter": "../x.asset.json"}]}]})",
         file + "/objects/0/components/0/counter: content path \"../x.asset.json\" may not contain \"..\""},
        {"absolute path",
         R"({"objects": [{"components": [{"type": "Testing::Crate", "counter": "/etc/passwd"}]}]})",
         file + "/objects/0/components/0/counter: content path \"/etc/passwd\" is absolute; write it "
                "relative to Assets/"},
        {"parent listed later", R"({"objects": [{"parent": {"ref": 2}}, {"id": 2}]})",
         file + "/objects/0/parent/ref: the parent must be an object listed before this one"},
        {"own parent", R"({"objects": [{"id": 1, "parent": {"ref": 1}}]})",
         file + "/objects/0/parent/ref: the parent must be an object listed before this one"},
        {"layer out of range", R"({"objects": [{"layer": 40}]})",
         file + "/objects/0/layer: expected a layer from 0 to 31, got 40"},
        {"syntax", "{\"objects\": [\n  {\"name\": }\n]}", file + "line 2, column 12: syntax error: "},
        {"unknown member before a bad known one", R"({"objects": [{"layer": 40, "zone": 1}]})",
         file + "/objects/0/zone: unknown member of a scene object"},
        {"id before name", R"({"objects": [{"name": 3, "id": "x"}]})",
         file + "/objects/0/id: expected integer id, got string"},
        {"parent that is no reference", R"({"objects": [{"parent": 3}]})",
         file +
             "/objects/0/parent: expected reference {\"ref\": id} to an object listed earlier, got integer"},
        {"component without a type", R"({"objects": [{"components": [{"id": 3}]}]})",
         file + "/objects/0/components/0: missing member \"type\""},
        {"component type before its id",
         R"({"objects": [{"components": [{"id": "x", "type": "Testing::Nope"}]}]})",
         file + "/objects/0/components/0/type: unknown component type \"Testing::Nope\""},
        {"component id taken by an object",
         R"({"objects": [{"id": 1, "components": [{"id": 1, "type": "Testing::Crate"}]}]})",
         file + "/objects/0/components/0/id: duplicate id 1"},
        {"reference with more than its id",
         R"({"objects": [{"id": 1, "components": [{"type": "Testing::Crate", "neighbour": {"ref": 1, "to": 2}}]}]})",
         file + "/objects/0/components/0/neighbour: expected reference {\"ref\": id}, asset path or null, "
                "got object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows reuse one file name, so a failed load must leave nothing cached; otherwise the
        // next row would be told the problem of the row before.
        Write("scenes/Bad.scene.json", c.content);
        try {
            Engine::Scenes::Load("Bad");
            ADD_FAILURE() << "no error";
        } catch (const Engine::ContentError& error) {
            // Compares only as much of the text as the row gives. The syntax row stops after
            // "syntax error: " and so leaves the parser's own wording open.
            EXPECT_EQ(std::string(error.what()).substr(0, c.message.size()), c.message);
        }
        // Holds even where good objects come before the fault, as with the duplicate id, whose
        // first object is fine on its own.
        EXPECT_TRUE(runtime.ActiveScene().Roots().empty());
        EXPECT_TRUE(Engine::FindAllLoaded<Crate>().empty());
    }
}

TEST_F(ContentTest, AssetPathsThatLeaveTheFolderAreRefused) {
    // The first two links lead out of the asset folder, one as a folder and one as a file. The
    // third, "inner", points to a folder inside it, so a link alone is no reason to refuse a path.
    std::filesystem::create_symlink("/etc", assets.Root() / "escape");
    std::filesystem::create_symlink("/etc/passwd", assets.Root() / "leaving.json");
    std::filesystem::create_directories(assets.Root() / "values");
    std::filesystem::create_directory_symlink(assets.Root() / "values", assets.Root() / "inner");
    // In order: an empty path, a backslash, a drive letter, a file behind a link that leaves, a
    // link that leaves by itself, and ".." steps that climb above the folder.
    for (const char* path :
         {"", "a\\b.json", "c:/x.json", "escape/passwd", "leaving.json", "a/../../b.json"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(Engine::Assets::Resolve(path), Engine::AssetPathError);
    }
    // The length 3 is needed: built from the literal alone, the string would end at the zero byte
    // and hold just "a".
    EXPECT_THROW(Engine::Assets::Resolve(std::string("a\0b", 3)), Engine::AssetPathError);
    // Neither Fine.asset.json has been written. Resolve judges where a path leads, not whether a
    // file is there.
    EXPECT_NO_THROW(Engine::Assets::Resolve("values/Fine.asset.json"));
    EXPECT_NO_THROW(Engine::Assets::Resolve("inner/Fine.asset.json"));
}

TEST_F(ContentTest, SceneLoadReplacesTheActiveSceneAndKeepsMarkedRoots) {
    Write("scenes/First.scene.json", R"({"objects": [{"name": "a"}, {"name": "kept"}]})");
    Write("scenes/Second.scene.json",
          R"({"objects": [{"name": "b", "components": [{"type": "Testing::Crate"}]}]})");
    Engine::Scenes::Load("First");
    // Roots stand in the order of the file, so index 1 is "kept". It has to be marked before the
    // second load, which removes the unmarked "a".
    Engine::KeepAcrossScenes(runtime.ActiveScene().Roots()[1]->sceneObject());
    Engine::Scenes::Load("Second");
    ASSERT_EQ(runtime.ActiveScene().Roots().size(), 1u);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Second");
    EXPECT_EQ(runtime.ActiveScene().Roots()[0]->sceneObject().Name(), "b");
    // The marked root is found in the runtime's separate kept scene, which is why the active scene
    // above counts one root.
    EXPECT_EQ(runtime.KeptScene().Roots()[0]->sceneObject().Name(), "kept");
    // Scenes are loaded by name, not by path, so a name that tries to step out of the scenes
    // folder is refused.
    EXPECT_THROW(Engine::Scenes::Load("../First"), std::invalid_argument);
}

TEST_F(ContentTest, BackgroundLoadReportsRisingProgressAndBuildsOnTheMainThread) {
    Write("scenes/Next.scene.json",
          R"({"objects": [{"name": "n", "components": [{"type": "Testing::Crate"}]}]})");
    // Puts an object in the active scene, so that the single root found at the end shows it was
    // replaced and not added to.
    runtime.CreateObject("old");
    const auto load = Engine::Scenes::LoadInBackground("Next");
    float last = load->Progress();
    // Ticks while it waits, because the objects are built on the main thread. With a sleep of a
    // millisecond per frame, 5000 frames give the load at least five seconds; after that a stuck
    // load fails the assertion below instead of hanging the test.
    for (int frame = 0; frame < 5000 && !load->IsDone(); ++frame) {
        runtime.Tick(1.0f / 60.0f);
        // Progress may stand still between frames but must not fall, hence "greater or equal".
        EXPECT_GE(load->Progress(), last);
        last = load->Progress();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    // Compared exactly: a finished load must report 1 itself, not a sum that comes close to it.
    EXPECT_EQ(load->Progress(), 1.0f);
    ASSERT_EQ(runtime.ActiveScene().Roots().size(), 1u);
    EXPECT_EQ(runtime.ActiveScene().Roots()[0]->sceneObject().Name(), "n");
}

TEST_F(ContentTest, FailedBackgroundLoadLogsAndKeepsTheActiveScene) {
    Write("scenes/Broken.scene.json", R"({"objects": [{"components": [{"type": "Testing::Nope"}]}]})");
    runtime.CreateObject("old");
    // Starts capturing before the load begins, so that its error can't be logged unseen. Unlike
    // Scenes::Load, which throws for such content, a background load reports through Failed and
    // the log.
    Engine::Log::Capture log;
    const auto load = Engine::Scenes::LoadInBackground("Broken");
    for (int frame = 0; frame < 5000 && !load->IsDone(); ++frame) {
        runtime.Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(load->Failed());
    // Stops the test here if nothing was logged, since the next line reads the first entry.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("unknown component type \"Testing::Nope\""), std::string::npos);
    // The old root is still in place, so the active scene is not emptied before the new content
    // has proved good.
    EXPECT_EQ(runtime.ActiveScene().Roots()[0]->sceneObject().Name(), "old");
}
