/*
 * Checks how the content folder is chosen, what is reported when none is named, and how whole
 * files are read. The choice rests on state shared by the whole process: a root that is set, an
 * environment variable and a default root. Tests that depend on it hold an AssetsVariable, which
 * puts the variable back and clears both roots when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "Engine/Content/AssetPathError.h"
#include "Engine/Content/Assets.h"
#include "Support/AssetFolder.h"

namespace {

// Sets or clears ZANDOR_ASSETS_DIR for one test and puts back what was there.
class AssetsVariable {
public:
    // Copies the old value into a string before changing anything, because the pointer from getenv
    // may not outlive a setenv. A null value removes the variable, while "" sets it to an empty
    // text.
    explicit AssetsVariable(const char* value) {
        if (const char* before = std::getenv("ZANDOR_ASSETS_DIR"))
            previous = before;
        if (value)
            ::setenv("ZANDOR_ASSETS_DIR", value, 1);
        else
            ::unsetenv("ZANDOR_ASSETS_DIR");
    }
    ~AssetsVariable() {
        // An empty optional means the variable did not exist before, so it is removed rather than
        // set to an empty text.
        if (previous)
            ::setenv("ZANDOR_ASSETS_DIR", previous->c_str(), 1);
        else
            ::unsetenv("ZANDOR_ASSETS_DIR");
        // The roots are cleared, not put back to what they were before this object was made.
        Engine::Assets::SetRoot({});
        Engine::Assets::SetDefaultRoot({});
    }
    // A copy would restore the variable a second time, at the end of its own life.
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
    // Each row takes away the strongest source left. The last two tell a missing variable from an
    // empty one: both fall through to "/default".
    const Case cases[] = {
        {"/set", "/variable", "/default", "/set"},
        {"", "/variable", "/default", "/variable"},
        {"", nullptr, "/default", "/default"},
        {"", "", "/default", "/default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Made anew for each row, so its destructor clears both roots before the next row sets its
        // own.
        const AssetsVariable variable(c.variable);
        Engine::Assets::SetRoot(c.set);
        Engine::Assets::SetDefaultRoot(c.fallback);
        EXPECT_EQ(Engine::Assets::Root(), c.expected);
    }
}

// An engine used by another game reads no folder of its own: nothing named is an error that says how.
TEST(Assets, ContentWithNoFolderNamedFailsAndSaysHowToNameOne) {
    // This removes the variable only; the roots have to be empty already, as the destructor above
    // leaves them.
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

TEST(Assets, ReadTextGivesAFileWholeAndRefusesWhatIsNoFile) {
    const Testing::AssetFolder assets("zandor-read-text");
    const std::string text(100000, 'x');
    assets.Write("big.json", text);
    assets.Write("empty.json", "");
    std::filesystem::create_directories(assets.Root() / "folder.json");
    // Opening a pipe for reading normally waits for a writer, and this one has none. ReadText must
    // therefore refuse it without waiting, or the test would hang.
    ASSERT_EQ(::mkfifo((assets.Root() / "pipe.json").c_str(), 0600), 0);
    EXPECT_EQ(Engine::Assets::ReadText("big.json"), text);
    EXPECT_EQ(Engine::Assets::ReadText("empty.json"), "");
    // These are a missing file, a folder, a pipe and a path that treats a plain file as a folder.
    // They share one message, which names the path asked for.
    for (const char* path : {"missing.json", "folder.json", "pipe.json", "big.json/inside.json"}) {
        SCOPED_TRACE(path);
        try {
            Engine::Assets::ReadText(path);
            ADD_FAILURE() << "no error";
        } catch (const Engine::AssetPathError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "there is no content file " + assets.Shown(path) +
                          "; check the path, relative to Assets/, and its spelling");
        }
    }
}
