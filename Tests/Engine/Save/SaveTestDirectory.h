#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

// A fresh, empty directory for one test, set as the save directory while alive and removed afterwards.
// Named after the process, so tests running in parallel processes never share one.
class SaveTestDirectory {
public:
    SaveTestDirectory();
    ~SaveTestDirectory();
    SaveTestDirectory(const SaveTestDirectory&) = delete;
    SaveTestDirectory& operator=(const SaveTestDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path File(std::string_view name) const { return path / name; }
    void WriteText(std::string_view name, std::string_view text) const;
    // The file's bytes; fails the test when it cannot be read.
    std::string ReadText(std::string_view name) const;
    // The names of the directory's entries, sorted.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path path;
};

}  // namespace Testing
