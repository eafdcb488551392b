#pragma once
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Testing {

// Makes a new empty folder under the temp directory with mkdtemp, so that no other test, test run or
// process has it.
inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder like " + pattern);
    return pattern;
}

// A new empty folder under the temp directory, made by mkdtemp so that no other test, test run or process
// has it, and taken away with all it holds when this object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) : path(MakeTempFolder(prefix)) {}
    ~TempFolder() {
        std::error_code ignored;
        // A test may have taken the folder's rights away to see a save fail.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace Testing
