/*
 * Reads changed content again and undoes the reading when it fails. Reread widens the changed
 * files to those that refer to them, copies the cache's maps, forgets the files and loads them
 * through Assets; a throw on the way puts the copied maps back. PathOf finds an asset by its
 * address.
 */
#include "Engine/Content/AssetReload.h"

#include <algorithm>
#include <set>

#include "Engine/Content/AssetCache.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Objects.h"

namespace Engine {
namespace {

// The cache as it was before a reading, to go back to when the reading fails.
struct Saved {
    std::unordered_map<std::string, Ref<DataAsset>> assets;
    std::unordered_map<std::string, std::shared_ptr<const ContentFile>> templates;
    std::unordered_map<std::string, std::exception_ptr> failed;
    std::unordered_map<std::string, std::size_t> chainLengths;
    std::unordered_map<std::string, std::unordered_set<std::string>> references;
};

Saved Save(const AssetCache& cache) {
    return {cache.assets, cache.templates, cache.failed, cache.chainLengths, cache.references};
}

void Restore(AssetCache& cache, Saved saved) {
    // Runs before the maps are put back, while cache.assets still lists what the failed reading
    // made. An asset is kept only if the same object stood at its path before.
    for (const auto& [path, asset] : cache.assets) {
        const auto before = saved.assets.find(path);
        if (asset && (before == saved.assets.end() || before->second.Get() != asset.Get()))
            Destroy(*asset);
    }
    cache.assets = std::move(saved.assets);
    cache.templates = std::move(saved.templates);
    cache.failed = std::move(saved.failed);
    cache.chainLengths = std::move(saved.chainLengths);
    cache.references = std::move(saved.references);
}

// The changed files and every file that names one of them, at any depth.
std::set<std::string> WithReferrers(const AssetCache& cache, const std::vector<std::string>& changed) {
    std::set<std::string> files(changed.begin(), changed.end());
    // Repeated until a pass adds nothing. With b naming a changed a, and c naming b, c may be
    // walked before b and is then found by the next pass.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [file, named] : cache.references) {
            if (files.contains(file))
                continue;
            if (std::any_of(named.begin(), named.end(),
                            [&](const std::string& n) { return files.contains(n); }))
                grew = files.insert(file).second;
        }
    }
    return files;
}

void Forget(AssetCache& cache, const std::string& path) {
    cache.assets.erase(path);
    cache.templates.erase(path);
    // Without this, Assets would throw the old problem again instead of reading the file.
    cache.failed.erase(path);
    cache.chainLengths.erase(path);
    cache.references.erase(path);
}

// Asked of the saved maps, since the cache has forgotten the path by now. A path loaded as neither
// kind is told by its ending.
bool IsTemplate(const Saved& saved, const std::string& path) {
    if (saved.templates.contains(path))
        return true;
    return !saved.assets.contains(path) && path.ends_with(".template.json");
}

}  // namespace

std::vector<std::string> AssetReload::Reread(const std::vector<std::string>& changed,
                                             const std::function<void()>& check) {
    AssetCache& cache = Runtime::Current().Service<AssetCache>();
    const std::set<std::string> files = WithReferrers(cache, changed);
    Saved saved = Save(cache);
    for (const std::string& path : files)
        Forget(cache, path);
    try {
        // Reading one file may already load a later one that it refers to; the later turn then
        // finds it in the cache.
        for (const std::string& path : files) {
            if (IsTemplate(saved, path))
                Assets::LoadTemplateFile(path);
            else
                Assets::LoadAsset(path);
        }
        if (check)
            check();
    } catch (...) {
        Restore(cache, std::move(saved));
        throw;
    }
    return {files.begin(), files.end()};
}

std::string AssetReload::PathOf(const DataAsset& asset) {
    const AssetCache& cache = Runtime::Current().Service<AssetCache>();
    for (const auto& [path, loaded] : cache.assets) {
        if (loaded.Get() == &asset)
            return path;
    }
    return {};
}

}  // namespace Engine
