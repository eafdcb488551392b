/*
 * Compares the file stamps kept from reading, or from the previous look, with fresh ones from
 * disk.
 */
#include "Engine/Content/ContentWatcher.h"

#include "Engine/Content/AssetCache.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

std::vector<std::string> ContentWatcher::Changes() {
    const AssetCache& cache = Runtime::Current().Service<AssetCache>();
    // emplace leaves a path already in seen alone, so the stamp of the last look is kept.
    for (const auto& [path, stamp] : cache.stamps)
        seen.emplace(path, stamp);
    std::vector<std::string> changed;
    for (auto& [path, last] : seen) {
        const FileStamp now = FileStamp::Of(path);
        if (now != last)
            changed.push_back(path);
        last = now;
    }
    return changed;
}

}  // namespace Engine
