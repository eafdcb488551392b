#include "Engine/Content/ContentWatcher.h"

#include <system_error>

#include "Engine/Content/AssetCache.h"
#include "Engine/Content/AssetPathError.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

ContentWatcher::Seen ContentWatcher::Look(const std::string& path) {
    Seen now;
    std::filesystem::path file;
    try {
        file = Assets::Resolve(path);
    } catch (const AssetPathError&) {
        return {};  // a path refused when it was read, and refused still
    }
    std::error_code error;
    now.time = std::filesystem::last_write_time(file, error);
    if (error)
        return {};
    now.size = std::filesystem::file_size(file, error);
    now.exists = !error;
    return now;
}

std::vector<std::string> ContentWatcher::Changes() {
    const AssetCache& cache = Runtime::Current().Service<AssetCache>();
    const auto watch = [this](const std::string& path) {
        if (!seen.contains(path))
            seen.emplace(path, Look(path));
    };
    std::vector<std::string> changed;
    for (auto& [path, last] : seen) {
        const Seen now = Look(path);
        if (now != last)
            changed.push_back(path);
        last = now;
    }
    for (const auto& entry : cache.assets)
        watch(entry.first);
    for (const auto& entry : cache.templates)
        watch(entry.first);
    for (const auto& entry : cache.failed)
        watch(entry.first);
    return changed;
}

}  // namespace Engine
