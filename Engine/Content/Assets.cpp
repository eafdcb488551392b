#include "Engine/Content/Assets.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Engine/Content/AssetCache.h"
#include "Engine/Content/AssetPathError.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentFile.h"
#include "Engine/Content/ContentNode.h"
#include "Engine/Content/ContentReader.h"
#include "Engine/Core/Runtime.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLargestContentFile = 64u << 20;  // bytes

fs::path& ConfiguredRoot() {
    static fs::path root;
    return root;
}

// Removes the path from the cache's set of files being read when the read ends, however it ends.
class LoadingMark {
public:
    LoadingMark(AssetCache& assetCache, const std::string& assetPath) : cache(assetCache), path(assetPath) {
        if (!cache.loading.insert(path).second)
            throw AssetPathError("\"" + path + "\" refers back to itself");
    }
    ~LoadingMark() { cache.loading.erase(path); }
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;

private:
    AssetCache& cache;
    std::string path;
};

// Fields of a data asset: other assets and templates by path; no scene objects, no authored calls.
class AssetReader final : public ContentReader {
public:
    bool Validating() const override { return false; }
    Object* ResolveReference(const ContentNode& node, const TypeInfo&) override {
        node.Fail("a data asset cannot refer to scene objects");
    }
    Delegate<void()> ReadCall(const ContentNode& node) override {
        node.Fail("a data asset holds no authored calls");
    }
};

std::string AssetName(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    for (const char* suffix : {".asset.json", ".json"}) {
        const std::string_view ending(suffix);
        if (name.size() > ending.size() && name.ends_with(ending))
            return name.substr(0, name.size() - ending.size());
    }
    return name;
}

}  // namespace

void Assets::SetRoot(std::filesystem::path root) {
    ConfiguredRoot() = std::move(root);
}

std::filesystem::path Assets::Root() {
    if (!ConfiguredRoot().empty())
        return ConfiguredRoot();
    if (const char* fromEnvironment = std::getenv("ZANDOR_ASSETS_DIR"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return ZANDOR_DEFAULT_ASSETS_DIR;
}

std::string Assets::DisplayName(std::string_view path) {
    return "Assets/" + std::string(path);
}

std::filesystem::path Assets::Resolve(std::string_view path) {
    const std::string quoted = "\"" + std::string(path) + "\"";
    if (path.empty())
        throw AssetPathError("empty content path");
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos) {
        throw AssetPathError("content path " + quoted + " may not contain NUL, '\\\\' or ':'");
    }
    if (path.front() == '/')
        throw AssetPathError("content path " + quoted + " must be relative to Assets/");
    for (const auto& segment : fs::path(path)) {
        if (segment == "..")
            throw AssetPathError("content path " + quoted + " may not contain \"..\"");
    }
    const fs::path root = Root();
    const fs::path full = root / fs::path(path);
    std::error_code error;
    const fs::path realRoot = fs::weakly_canonical(root, error);
    const fs::path realFile = fs::weakly_canonical(full, error);
    const auto [rootEnd, fileAt] =
        std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
    if (error || rootEnd != realRoot.end())
        throw AssetPathError("content path " + quoted + " leaves Assets/");
    return full;
}

std::string Assets::ReadText(std::string_view path) {
    const fs::path file = Resolve(path);
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        throw AssetPathError("no content file " + DisplayName(path));
    if (fs::file_size(file, error) > kLargestContentFile) {
        throw AssetPathError(DisplayName(path) + " is larger than " +
                             std::to_string(kLargestContentFile >> 20) + " MiB");
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream && !stream.eof())
        throw AssetPathError("cannot read " + DisplayName(path));
    return text.str();
}

DataAsset& Assets::LoadAsset(const std::string& path) {
    Runtime& runtime = Runtime::Current();
    AssetCache& cache = runtime.Service<AssetCache>();
    if (auto found = cache.assets.find(path); found != cache.assets.end() && found->second)
        return *found->second;
    LoadingMark mark(cache, path);

    const std::string file = DisplayName(path);
    const auto document = ContentFile::ParseJson(file, ReadText(path));
    const ContentNode root(*document, file);
    root.ExpectObject();
    const ContentNode typeNode = root.Member("type");
    const std::string typeName = typeNode.ReadString();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || type->kind != TypeKind::DataAsset)
        typeNode.Fail("unknown data asset type \"" + typeName + "\"");
    if (!type->createAsset)
        typeNode.Fail(typeName + " is abstract; name a concrete data asset type");

    std::unique_ptr<DataAsset> asset = type->createAsset();
    AssetReader reader;
    for (const auto& [key, value] : document->items()) {
        if (key == "type" || key == "$schema")
            continue;
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = type->FindField(key, &owner);
        const ContentNode member = root.Member(key);
        if (!field)
            member.Fail("unknown field \"" + key + "\" of " + typeName);
        field->read(member, owner->fromObject(*asset), reader);
    }
    asset->SetName(AssetName(path));
    try {
        asset->Validate();
    } catch (const std::exception& problem) {
        throw ContentError(file, "", problem.what());
    }
    DataAsset& adopted = runtime.AdoptAsset(std::move(asset), AssetName(path));
    cache.assets[path] = Ref<DataAsset>(adopted);
    return adopted;
}

void Assets::ThrowWrongAsset(const std::string& path, const TypeInfo& expected) {
    throw ContentError(DisplayName(path), "/type", "expected a " + expected.name);
}

std::shared_ptr<const ContentFile> Assets::LoadContentFile(const std::string& path) {
    const std::string file = DisplayName(path);
    return ContentFile::Check(file, ContentFile::ParseJson(file, ReadText(path)));
}

std::shared_ptr<const ContentFile> Assets::LoadTemplateFile(const std::string& path) {
    AssetCache& cache = Runtime::Current().Service<AssetCache>();
    if (auto found = cache.templates.find(path); found != cache.templates.end())
        return found->second;
    LoadingMark mark(cache, path);
    auto content = LoadContentFile(path);
    cache.templates.emplace(path, content);
    return content;
}

std::shared_ptr<const ContentFile> Assets::CheckedTemplate(const std::string& path,
                                                           const TypeInfo& rootType) {
    auto content = LoadTemplateFile(path);
    if (!content->RootCarries(rootType)) {
        throw ContentError(DisplayName(path), "/objects",
                           "expected one root object carrying a " + rootType.name);
    }
    return content;
}

}  // namespace Engine
