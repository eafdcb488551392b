/*
 * Decides which folder save files go in. An explicit directory and the game's folder name are kept
 * in two process-wide variables, and Resolve reads them together with the environment on each
 * call. A change therefore affects later calls only, not paths already handed out.
 */
#include "Engine/Save/SaveDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine {
namespace {

std::filesystem::path explicitDirectory;
std::string gameFolder = "zandor";

// A variable set to an empty string counts as unset, so the search goes on to the next source.
const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path HomeDirectory() {
    if (const char* home = Variable("HOME"))
        return home;
    // A service or a stripped environment may have no HOME; the user database still knows the home.
    std::vector<char> buffer(16 * 1024);
    passwd entry;
    passwd* found = nullptr;
    // The call can return 0 and still leave found null when the user has no entry. pw_dir points
    // into buffer, so it is copied into the returned path before buffer goes away.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};
}

}  // namespace

void SaveDirectory::Set(std::filesystem::path directory) {
    explicitDirectory = std::move(directory);
}

void SaveDirectory::SetGameFolder(std::string name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        throw std::invalid_argument("the save folder name \"" + name +
                                    "\" is not one plain folder name; name it like \"my-game\"");
    gameFolder = std::move(name);
}

std::filesystem::path SaveDirectory::Resolve() {
    // This directory and ZANDOR_SAVE_DIR are used as given, without the game folder. Relative ones
    // are taken from the current working directory.
    if (!explicitDirectory.empty())
        return std::filesystem::absolute(explicitDirectory);
    if (const char* directory = Variable("ZANDOR_SAVE_DIR"))
        return std::filesystem::absolute(directory);
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* data = Variable("XDG_DATA_HOME"); data && std::filesystem::path(data).is_absolute())
        return std::filesystem::path(data) / gameFolder;
    const std::filesystem::path home = HomeDirectory();
    if (home.empty())
        throw std::runtime_error(
            "No save directory: pass --save-dir, or set ZANDOR_SAVE_DIR, XDG_DATA_HOME or HOME");
    return std::filesystem::absolute(home) / ".local" / "share" / gameFolder;
}

}  // namespace Engine
