/*
 * Checks which directory a SaveStore uses, that opening a store creates it, and what is reported
 * when it cannot be used. The choice depends on state of the whole process: the directory setting,
 * the game folder and three environment variables. SaveEnvironment puts the variables back and
 * clears the setting after a test, but it does not touch the game folder. Real folders are made
 * under a scratch directory.
 */
#include "Engine/Save/SaveDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "Engine/Save/SaveStore.h"
#include "FaultyFileSystem.h"
#include "SaveTestDirectory.h"

namespace {

// A path of short folder names under base, longer than a path may be.
std::filesystem::path PathOfLength(std::filesystem::path base, std::size_t length) {
    // Each pass adds 7 characters, a separator and "folder", so the result may pass the wanted
    // length by up to 6. Since the single names stay short, only the length of the whole path can
    // be refused.
    while (base.string().size() < length)
        base /= "folder";
    return base;
}

// Saves the variables that choose the save directory and puts them back afterwards.
class SaveEnvironment {
public:
    // The values are copied into strings because a later setenv or unsetenv may invalidate the
    // pointer that getenv returned.
    SaveEnvironment() {
        for (auto& variable : variables) {
            if (const char* value = std::getenv(variable.name))
                variable.saved = value;
        }
    }
    // Runs also when an assertion ends the test early, so later tests do not inherit its paths.
    ~SaveEnvironment() {
        for (const auto& variable : variables)
            Set(variable.name, variable.saved);
        Engine::SaveStore::SetDirectory({});
    }
    // A copy would restore the variables a second time, perhaps in the middle of another test.
    SaveEnvironment(const SaveEnvironment&) = delete;
    SaveEnvironment& operator=(const SaveEnvironment&) = delete;

    // No value removes the variable, which is not the same as setting it to an empty text. The 1
    // lets setenv replace an existing value.
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    struct Variable {
        const char* name;
        // Stays empty when the variable was not set, so that the destructor removes it again.
        std::optional<std::string> saved;
    };
    Variable variables[3] = {{"ZANDOR_SAVE_DIR", {}}, {"XDG_DATA_HOME", {}}, {"HOME", {}}};
};

}  // namespace

TEST(SaveDirectory, TheSettingWinsThenZandorSaveDirThenXdgDataHomeThenHome) {
    SaveEnvironment environment;
    const auto none = std::nullopt;
    struct Case {
        const char* what;
        std::string setting;
        std::optional<std::string> saveDir, xdgDataHome, home;
        std::filesystem::path expected;
    };
    // The setting and ZANDOR_SAVE_DIR name the directory itself, and a relative one is taken from
    // the working directory. XDG_DATA_HOME and HOME name a parent, so the game folder is added:
    // /c/xdg becomes /c/xdg/zandor. In the first row all four are given, which shows that the
    // setting beats the rest.
    const Case cases[] = {
        {"setting", "/a/set", "/b/env", "/c/xdg", "/d/home", "/a/set"},
        {"ZANDOR_SAVE_DIR", "", "/b/env", "/c/xdg", "/d/home", "/b/env"},
        {"XDG_DATA_HOME", "", none, "/c/xdg", "/d/home", "/c/xdg/zandor"},
        {"empty ZANDOR_SAVE_DIR", "", "", "/c/xdg", "/d/home", "/c/xdg/zandor"},
        {"HOME", "", none, none, "/d/home", "/d/home/.local/share/zandor"},
        {"relative XDG_DATA_HOME is ignored", "", none, "c/xdg", "/d/home", "/d/home/.local/share/zandor"},
        {"relative setting", "saves", "/b/env", none, "/d/home", std::filesystem::current_path() / "saves"},
        {"relative ZANDOR_SAVE_DIR", "", "env", none, "/d/home", std::filesystem::current_path() / "env"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::SaveStore::SetDirectory(c.setting);
        SaveEnvironment::Set("ZANDOR_SAVE_DIR", c.saveDir);
        SaveEnvironment::Set("XDG_DATA_HOME", c.xdgDataHome);
        SaveEnvironment::Set("HOME", c.home);
        // The variables change on every pass within one process, so Directory has to read them
        // anew and must not keep an earlier answer.
        EXPECT_EQ(Engine::SaveStore::Directory(), c.expected);
    }
}

TEST(SaveDirectory, AGameNamesItsOwnFolderUnderTheDataHome) {
    SaveEnvironment environment;
    Engine::SaveStore::SetDirectory({});
    SaveEnvironment::Set("ZANDOR_SAVE_DIR", std::nullopt);
    SaveEnvironment::Set("XDG_DATA_HOME", "/c/xdg");
    Engine::SaveStore::SetGameFolder("tap-counter");
    EXPECT_EQ(Engine::SaveStore::Directory(), "/c/xdg/tap-counter");
    // A game folder must be one plain name. Separators of either kind and the dot names could lead
    // out of the data home.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Engine::SaveStore::SetGameFolder(bad), std::invalid_argument);
    }
    // The refused names must leave the accepted one in place.
    EXPECT_EQ(Engine::SaveStore::Directory(), "/c/xdg/tap-counter");
    // SaveEnvironment does not restore the game folder, so it is put back by hand; the table test
    // above expects "zandor".
    Engine::SaveStore::SetGameFolder("zandor");
}

TEST(SaveDirectory, OpeningAStoreCreatesTheDirectoryWithItsParents) {
    SaveEnvironment environment;
    Testing::SaveTestDirectory scratch;
    const std::filesystem::path nested = scratch.Path() / "data" / "deeper" / "zandor";
    // A setting would win over the variable, so it is cleared after the scratch directory has been
    // made.
    Engine::SaveStore::SetDirectory({});
    SaveEnvironment::Set("ZANDOR_SAVE_DIR", nested.string());
    Engine::SaveStore store("savegame.json");
    // The folders exist as soon as the store is constructed, before anything is saved; the save
    // file itself is checked after Write.
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(store.Path(), nested / "savegame.json");
    store.Save("Coins", 1);
    EXPECT_TRUE(store.Write());
    EXPECT_TRUE(std::filesystem::exists(nested / "savegame.json"));
}

TEST(SaveDirectory, ADirectoryThatCannotBeUsedStopsTheStoreWithTheReason) {
    Testing::SaveTestDirectory scratch;
    std::error_code ignored;
    scratch.WriteText("file", "not a folder");
    // Refuses the Exists step with a permission error, which gives the same result for root as for
    // other users.
    auto denied = std::make_shared<Testing::FaultyFileSystem>();
    denied->Fail(Testing::FaultyFileSystem::Step::Exists, std::errc::permission_denied);
    struct Case {
        const char* what;
        std::filesystem::path directory;
        std::shared_ptr<Engine::SaveFileSystem> fileSystem;
        std::string reason;
    };
    // A name of 300 characters breaks the limit of 255 for one name, while 5000 breaks the limit
    // for a whole path. Rows with a null file system expect the errors of the real disk, so the
    // store must fall back to it.
    std::vector<Case> cases = {
        {"a file", scratch.File("file"), nullptr, "Not a directory"},
        {"under a file", scratch.File("file") / "zandor", nullptr, "Not a directory"},
        {"a name too long", scratch.File(std::string(300, 'x')), nullptr, "File name too long"},
        {"a path too long", PathOfLength(scratch.Path(), 5000), nullptr, "File name too long"},
        {"not searchable", scratch.File("locked"), denied, "Permission denied"},
    };
    // Permissions bind every user but root; as root the refusal above stands in for them.
    if (::geteuid() != 0) {
        std::filesystem::create_directory(scratch.File("closed"));
        std::filesystem::permissions(scratch.File("closed"), std::filesystem::perms::none);
        cases.push_back(
            {"a folder without permission", scratch.File("closed"), nullptr, "Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::SaveStore::SetDirectory(c.directory);
        Engine::SaveStore::Options options;
        options.fileSystem = c.fileSystem;
        // A catch block is used in place of EXPECT_THROW because the message is examined too: it
        // must name both the directory and the system's reason.
        try {
            Engine::SaveStore store("savegame.json", options);
            ADD_FAILURE() << "the store opened in " << c.directory;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Cannot use the save directory " + c.directory.string()),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    // Gives the owner access again so that the scratch directory can be cleaned up. As root the
    // folder was never made, and the error from that is dropped on purpose.
    std::filesystem::permissions(scratch.File("closed"), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ignored);
}
