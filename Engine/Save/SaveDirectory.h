#pragma once
#include <filesystem>

namespace Engine {

// Where save files live. The first of these that is set wins: the directory given by the executable
// (--save-dir), the environment variable ZANDOR_SAVE_DIR, $XDG_DATA_HOME/zandor, ~/.local/share/zandor.
class SaveDirectory {
public:
    // An empty path goes back to the environment.
    static void Set(std::filesystem::path directory);
    // The directory as an absolute path; throws std::runtime_error when nothing names one (no HOME and no
    // home directory for the user).
    static std::filesystem::path Resolve();
};

}  // namespace Engine
