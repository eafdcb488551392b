#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

// How a content file is on disk: whether it exists, its modification time and size. Two stamps that differ
// mean the file was written (or made, or taken away) in between.
struct FileStamp {
    bool exists = false;
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;

    // The stamp of a file named relative to the asset folder; one of a missing file, or of a path the folder
    // refuses, reads as not existing.
    static FileStamp Of(const std::string& path);
};

}  // namespace Engine
