#include "Engine/Content/Assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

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

fs::path& DefaultRoot() {
    static fs::path root;
    return root;
}

// The root with its links resolved, worked out again only when the root names another folder: every file
// read checks that it stays inside, and resolving costs a system call for each part of the path. Per
// thread, as a scene may load in the background.
const fs::path& RealRoot(const fs::path& root, std::error_code& error) {
    thread_local fs::path named;
    thread_local fs::path real;
    if (root != named || real.empty()) {
        real = fs::weakly_canonical(root, error);
        named = error ? fs::path() : root;
    }
    return real;
}

// Calls visit(part) for each part of a path written with '/', empty parts left out, while it returns true.
template <class Visit>
void EachPart(std::string_view path, Visit visit) {
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty() && !visit(part))
            return;
        if (slash == std::string_view::npos)
            return;
        path.remove_prefix(slash + 1);
    }
}

// True when no part of `relative` under `root` is a link, so that the file is inside the folder without
// resolving every part of the whole path. A missing part ends the walk: what follows it is read as written.
bool FreeOfLinks(const fs::path& root, std::string_view relative) {
    std::string walked = root.native();
    bool free = true;
    EachPart(relative, [&](std::string_view part) {
        walked.append("/").append(part);
        struct stat status {};
        if (::lstat(walked.c_str(), &status) != 0) {
            free = errno == ENOENT || errno == ENOTDIR;
            return false;
        }
        free = !S_ISLNK(status.st_mode);
        return free;
    });
    return free;
}

// A file descriptor closed when it goes.
class OpenFile {
public:
    explicit OpenFile(const fs::path& file)
        : descriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~OpenFile() {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Descriptor() const { return descriptor; }

private:
    int descriptor;
};

// Files that refer to each other in a row (templates and data assets; a scene is not counted). Each one read
// nests the reading of what it refers to, so a longer chain is refused before it overflows the stack.
constexpr std::size_t kLongestChain = 64;

[[noreturn]] void ThrowChainTooLong(const std::string& path) {
    throw AssetPathError("templates and data assets refer to each other more than " +
                         std::to_string(kLongestChain) + " files deep at \"" + path +
                         "\"; make the chain of references shorter");
}

// Counts a reference from the file being read to a loaded one whose longest chain holds `length` files.
void Reached(AssetCache& cache, const std::string& path, std::size_t length) {
    if (cache.chain.empty())
        return;
    if (cache.chain.size() + length > kLongestChain)
        ThrowChainTooLong(path);
    cache.chain.back() = std::max(cache.chain.back(), length + 1);
    cache.references[cache.reading.back()].insert(path);
}

// Reads a file not loaded yet with `read`, once per Runtime: a later reference to a file that failed gets
// the same problem without reading it again. A file met again while it is being read refers back to itself.
template <class Read>
void ReadOnce(AssetCache& cache, const std::string& path, Read read) {
    if (const auto failed = cache.failed.find(path); failed != cache.failed.end())
        std::rethrow_exception(failed->second);
    if (cache.loading.contains(path))
        throw AssetPathError("\"" + path +
                             "\" refers back to itself; remove the reference that closes the loop");
    if (cache.chain.size() >= kLongestChain)
        ThrowChainTooLong(path);
    cache.stamps[path] = FileStamp::Of(path);
    cache.loading.insert(path);
    cache.chain.push_back(1);
    cache.reading.push_back(path);
    const auto done = [&] {
        const std::size_t length = cache.chain.back();
        cache.chain.pop_back();
        cache.reading.pop_back();
        cache.loading.erase(path);
        return length;
    };
    try {
        read();
    } catch (...) {
        done();
        cache.failed.emplace(path, std::current_exception());
        throw;
    }
    const std::size_t length = done();
    cache.chainLengths[path] = length;
    Reached(cache, path, length);
}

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

DataAsset& ReadAsset(Runtime& runtime, const std::string& path) {
    const std::string file = Assets::DisplayName(path);
    const auto document = ContentFile::ParseJson(file, Assets::ReadText(path));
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
    for (auto it = document->begin(); it != document->end(); ++it) {
        const std::string& key = it.key();
        if (key == "type" || key == "$schema")
            continue;
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = type->FindField(key, &owner);
        const ContentNode member = root.Child(*it, key);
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
    return runtime.AdoptAsset(std::move(asset), AssetName(path));
}

}  // namespace

void Assets::SetRoot(std::filesystem::path root) {
    ConfiguredRoot() = std::move(root);
}

void Assets::SetDefaultRoot(std::filesystem::path root) {
    DefaultRoot() = std::move(root);
}

std::filesystem::path Assets::Root() {
    if (!ConfiguredRoot().empty())
        return ConfiguredRoot();
    if (const char* fromEnvironment = std::getenv("ZANDOR_ASSETS_DIR"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    return DefaultRoot();
}

std::string Assets::DisplayName(std::string_view path) {
    return (Root() / fs::path(path)).generic_string();
}

std::filesystem::path Assets::Resolve(std::string_view path) {
    // Made only for a problem: a path that passes costs no text.
    const auto quoted = [path] { return "\"" + std::string(path) + "\""; };
    if (path.empty())
        throw AssetPathError(
            "the content path is empty; pass a path relative to Assets/, e.g. \"scenes/Main.scene.json\"");
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos) {
        throw AssetPathError("content path " + quoted() +
                             " may not contain NUL, '\\\\' or ':'; write it relative to Assets/ with '/'");
    }
    if (path.front() == '/')
        throw AssetPathError("content path " + quoted() + " is absolute; write it relative to Assets/");
    bool climbs = false;
    EachPart(path, [&](std::string_view part) {
        climbs = part == "..";
        return !climbs;
    });
    if (climbs)
        throw AssetPathError("content path " + quoted() +
                             " may not contain \"..\"; write it relative to Assets/");
    const fs::path root = Root();
    if (root.empty())
        throw AssetPathError(
            "no content folder is named for " + quoted() +
            "; call Engine::Assets::SetDefaultRoot with the game's Assets folder at start-up, "
            "or set ZANDOR_ASSETS_DIR");
    const fs::path full = root / fs::path(path);
    std::error_code error;
    const fs::path& realRoot = RealRoot(root, error);
    if (!error && FreeOfLinks(root, path))
        return full;
    const fs::path realFile = fs::weakly_canonical(full, error);
    const auto [rootEnd, fileAt] =
        std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
    if (error || rootEnd != realRoot.end())
        throw AssetPathError("content path " + quoted() + " leaves Assets/; keep content inside Assets/");
    return full;
}

std::string Assets::ReadText(std::string_view path) {
    const fs::path file = Resolve(path);
    const auto missing = [&] {
        return AssetPathError("there is no content file " + DisplayName(path) +
                              "; check the path, relative to Assets/, and its spelling");
    };
    const auto unreadable = [&] {
        return AssetPathError("cannot read " + DisplayName(path) + "; check that the file is readable");
    };
    // Opened once and read in one go at the size it has; not blocking, in case it names a pipe.
    const OpenFile opened(file);
    if (opened.Descriptor() < 0) {
        std::error_code error;
        throw fs::is_regular_file(file, error) ? unreadable() : missing();
    }
    struct stat status {};
    if (::fstat(opened.Descriptor(), &status) != 0 || !S_ISREG(status.st_mode))
        throw missing();
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > kLargestContentFile) {
        throw AssetPathError(DisplayName(path) + " is larger than " +
                             std::to_string(kLargestContentFile >> 20) + " MiB; split it into smaller files");
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t got = ::read(opened.Descriptor(), text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw unreadable();
        done += static_cast<std::size_t>(got);
    }
    return text;
}

DataAsset& Assets::LoadAsset(const std::string& path) {
    Runtime& runtime = Runtime::Current();
    AssetCache& cache = runtime.Service<AssetCache>();
    if (auto found = cache.assets.find(path); found != cache.assets.end() && found->second) {
        Reached(cache, path, cache.chainLengths[path]);
        return *found->second;
    }
    ReadOnce(cache, path, [&] { cache.assets[path] = Ref<DataAsset>(ReadAsset(runtime, path)); });
    return *cache.assets[path];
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
    if (auto found = cache.templates.find(path); found != cache.templates.end()) {
        Reached(cache, path, cache.chainLengths[path]);
        return found->second;
    }
    ReadOnce(cache, path, [&] {
        cache.templates.emplace(path, LoadContentFile(path)).first->second->StockMemory(cache.stockedMemory);
    });
    return cache.templates.at(path);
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
