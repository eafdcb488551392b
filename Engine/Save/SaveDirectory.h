#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// Where save files live. The first of these that is set wins: the directory given by the executable
// (--save-dir), the environment variable ZANDOR_SAVE_DIR, $XDG_DATA_HOME/`<game>`, ~/.local/share/`<game>`,
// where `<game>` is "zandor" unless the game names its own folder.
class SaveDirectory {
public:
    // An empty path goes back to the environment.
    static void Set(std::filesystem::path directory);
    // Throws std::invalid_argument for a name that is not one plain folder name.
    static void SetGameFolder(std::string name);
    // The directory as an absolute path; throws std::runtime_error when nothing names one (no HOME and no
    // home directory for the user).
    static std::filesystem::path Resolve();
};

}  // namespace Engine
