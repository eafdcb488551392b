#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Engine/Content/AssetPathError.h"
#include "Engine/Content/Assets.h"

namespace {

// Sets or clears ZANDOR_ASSETS_DIR for one test and puts back what was there.
class AssetsVariable {
public:
    explicit AssetsVariable(const char* value) {
        if (const char* before = std::getenv("ZANDOR_ASSETS_DIR"))
            previous = before;
        if (value)
            ::setenv("ZANDOR_ASSETS_DIR", value, 1);
        else
            ::unsetenv("ZANDOR_ASSETS_DIR");
    }
    ~AssetsVariable() {
        if (previous)
            ::setenv("ZANDOR_ASSETS_DIR", previous->c_str(), 1);
        else
            ::unsetenv("ZANDOR_ASSETS_DIR");
        Engine::Assets::SetRoot({});
        Engine::Assets::SetDefaultRoot({});
    }
    AssetsVariable(const AssetsVariable&) = delete;
    AssetsVariable& operator=(const AssetsVariable&) = delete;

private:
    std::optional<std::string> previous;
};

}  // namespace

TEST(Assets, TheRootIsTheOneSetElseTheVariableElseTheGamesDefault) {
    struct Case {
        const char* set;
        const char* variable;
        const char* fallback;
        const char* expected;
    };
    const Case cases[] = {
        {"/set", "/variable", "/default", "/set"},
        {"", "/variable", "/default", "/variable"},
        {"", nullptr, "/default", "/default"},
        {"", "", "/default", "/default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const AssetsVariable variable(c.variable);
        Engine::Assets::SetRoot(c.set);
        Engine::Assets::SetDefaultRoot(c.fallback);
        EXPECT_EQ(Engine::Assets::Root(), c.expected);
    }
}

// An engine used by another game reads no folder of its own: nothing named is an error that says how.
TEST(Assets, ContentWithNoFolderNamedFailsAndSaysHowToNameOne) {
    const AssetsVariable variable(nullptr);
    EXPECT_TRUE(Engine::Assets::Root().empty());
    try {
        Engine::Assets::Resolve("scenes/Main.scene.json");
        FAIL() << "resolved a path with no content folder named";
    } catch (const Engine::AssetPathError& error) {
        EXPECT_STREQ(error.what(),
                     "no content folder is named for \"scenes/Main.scene.json\"; call "
                     "Engine::Assets::SetDefaultRoot with the game's Assets folder at start-up, or set "
                     "ZANDOR_ASSETS_DIR");
    }
}
