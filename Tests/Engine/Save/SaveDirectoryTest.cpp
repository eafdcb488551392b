#include "Engine/Save/SaveDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "Engine/Save/SaveStore.h"
#include "SaveTestDirectory.h"

namespace {

// Saves the variables that choose the save directory and puts them back afterwards.
class SaveEnvironment {
public:
    SaveEnvironment() {
        for (auto& variable : variables) {
            if (const char* value = std::getenv(variable.name))
                variable.saved = value;
        }
    }
    ~SaveEnvironment() {
        for (const auto& variable : variables)
            Set(variable.name, variable.saved);
        Engine::SaveStore::SetDirectory({});
    }
    SaveEnvironment(const SaveEnvironment&) = delete;
    SaveEnvironment& operator=(const SaveEnvironment&) = delete;

    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    struct Variable {
        const char* name;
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
        EXPECT_EQ(Engine::SaveStore::Directory(), c.expected);
    }
}

TEST(SaveDirectory, OpeningAStoreCreatesTheDirectoryWithItsParents) {
    SaveEnvironment environment;
    Testing::SaveTestDirectory scratch;
    const std::filesystem::path nested = scratch.Path() / "data" / "deeper" / "zandor";
    Engine::SaveStore::SetDirectory({});
    SaveEnvironment::Set("ZANDOR_SAVE_DIR", nested.string());
    Engine::SaveStore store("savegame.json");
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(store.Path(), nested / "savegame.json");
    store.Save("Coins", 1);
    EXPECT_TRUE(store.Write());
    EXPECT_TRUE(std::filesystem::exists(nested / "savegame.json"));
}
