#include "Engine/Content/AssetCache.h"

#include "Engine/Content/ContentFile.h"

namespace Engine {
namespace {

bool& LeavingFilesToExit() {
    static bool leaving = false;
    return leaving;
}

}  // namespace

void AssetCache::LeaveFilesToProcessExit() {
    LeavingFilesToExit() = true;
}

AssetCache::~AssetCache() {
    if (!LeavingFilesToExit())
        return;
    // Held from a static, so that a leak checker sees the files as still in use.
    static auto* const left = new std::vector<std::shared_ptr<const ContentFile>>();
    for (auto& [path, file] : templates)
        left->push_back(std::move(file));
}

}  // namespace Engine
