#pragma once
#include <map>
#include <string>
#include <vector>

#include "Engine/Content/FileStamp.h"

namespace Engine {

// Notices content files that change on disk while a game runs: it watches every data asset and template the
// current Runtime has read (or failed to read) and tells which of them have a new modification time or
// size, or appeared or went, since they were read or since it last looked. It looks only when asked (a stat
// of each file); the caller decides how often. Main thread only.
class ContentWatcher {
public:
    // Starts watching the files read since the last call, and returns the watched files changed since they
    // were read or since the last call: paths relative to the asset folder, in path order.
    std::vector<std::string> Changes();
    std::size_t WatchedFiles() const { return seen.size(); }

private:
    std::map<std::string, FileStamp> seen;
};

}  // namespace Engine
