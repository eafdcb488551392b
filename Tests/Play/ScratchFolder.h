#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace Testing {

// An empty folder for one test under the temp directory, named after the process and a count so that no
// other test or test run shares it, and taken away with all it holds when this object goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix)
        : path(std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(next++))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    static inline int next = 0;
    std::filesystem::path path;
};

}  // namespace Testing
