/*
 * Checks that Reread replaces the cached content of a changed file and of the templates that name
 * it, and that a problem leaves the cache as it was. The fixture writes and loads a counter asset
 * and a crate template that refers to it. It keeps both results, so the tests can tell by address
 * whether a later load gives the old content or a new one.
 */
#include "Engine/Content/AssetReload.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentFile.h"
#include "Engine/Content/Instantiate.h"
#include "Tests/Engine/Content/ContentFixture.h"

namespace Testing {
namespace {

using Files = std::vector<std::string>;

constexpr const char* kCount = "values/Count.asset.json";
constexpr const char* kCrate = "crates/Crate.template.json";

// A crate template that names a counter asset, both read once.
class AssetReloadTest : public ContentTest {
protected:
    // The counter is written before the template is loaded, since loading the template also reads
    // the asset it names.
    void SetUp() override {
        Write(kCount, R"({"type": "Testing::Counter", "value": 1})");
        Write(kCrate, R"({"objects": [{"components": [{"type": "Testing::Crate", "counter": ")" +
                          std::string(kCount) + R"("}]}]})");
        built = Engine::Assets::LoadTemplate<Crate>(kCrate);
        counter = &Engine::Assets::Load<Counter>(kCount);
    }

    Engine::Template<Crate> built;
    Counter* counter = nullptr;
};

TEST_F(AssetReloadTest, AChangedAssetIsReadAgainWithTheTemplatesThatNameIt) {
    Write(kCount, R"({"type": "Testing::Counter", "value": 2})");
    // Only the counter is passed in, yet the template that depends on it is reread too and is
    // listed ahead of it.
    EXPECT_EQ(Engine::AssetReload::Reread({kCount}), (Files{kCrate, kCount}));
    Counter& now = Engine::Assets::Load<Counter>(kCount);
    EXPECT_NE(&now, counter);
    EXPECT_EQ(now.value, 2);
    EXPECT_EQ(counter->value, 1);  // what was built from the old one keeps it
    const Engine::Template<Crate> again = Engine::Assets::LoadTemplate<Crate>(kCrate);
    EXPECT_NE(again.Content(), built.Content());
    EXPECT_EQ(Engine::Instantiate(again).counter->value, 2);
    EXPECT_EQ(Engine::AssetReload::PathOf(now), kCount);
}

TEST_F(AssetReloadTest, AProblemPutsTheLastGoodContentBackAndNamesTheFile) {
    // A reread can fail in two places: while the file is read, or in the check that runs
    // afterwards. The first case leaves the check empty; the second has valid content that its
    // check refuses by throwing.
    struct Case {
        const char* what;
        std::string count;
        std::function<void()> check;
        std::string told;
    };
    const std::vector<Case> cases = {
        {"a bad value", R"({"type": "Testing::Counter", "value": "two"})", {}, "/value"},
        {"the check refuses", R"({"type": "Testing::Counter", "value": 2})",
         [] { throw std::invalid_argument("not playable"); }, "not playable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(kCount, c.count);
        try {
            Engine::AssetReload::Reread({kCount}, c.check);
            ADD_FAILURE() << "no problem thrown";
        } catch (const std::exception& problem) {
            EXPECT_NE(std::string(problem.what()).find(c.told), std::string::npos) << problem.what();
        }
        // Equal addresses show that the very same objects are back in the cache, not equal copies
        // read again.
        EXPECT_EQ(&Engine::Assets::Load<Counter>(kCount), counter);
        EXPECT_EQ(Engine::Assets::LoadTemplate<Crate>(kCrate).Content(), built.Content());
    }
    // Fixed, it is read: the problem was not kept for the file.
    Write(kCount, R"({"type": "Testing::Counter", "value": 3})");
    Engine::AssetReload::Reread({kCount});
    EXPECT_EQ(Engine::Assets::Load<Counter>(kCount).value, 3);
}

}  // namespace
}  // namespace Testing
