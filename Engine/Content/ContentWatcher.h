#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Engine {

// Notices content files that change on disk while a game runs: it watches every data asset and template the
// current Runtime has read (or failed to read), from the first look after the file was read, and tells
// which of them have a new modification time or size, or appeared or went, since it last looked. It looks
// only when asked (a stat of each file); the caller decides how often. Main thread only.
class ContentWatcher {
public:
    // Starts watching the files read since the last call, as they are now, and returns the watched files
    // changed since the last call: paths relative to the asset folder, in path order.
    std::vector<std::string> Changes();
    std::size_t WatchedFiles() const { return seen.size(); }

private:
    struct Seen {
        bool exists = false;
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Seen&) const = default;
    };
    static Seen Look(const std::string& path);

    std::map<std::string, Seen> seen;
};

}  // namespace Engine
