#pragma once
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Save/SaveFileSystem.h"

namespace Engine {

// A key-value store bound to one file of the save directory, holding any value that converts to and from
// JSON. Opening reads the file; Load, Save, HasKey and Delete work in memory; Write puts the whole store on
// disk atomically and keeps the file it replaces as `<name>.bak`. A damaged file is never overwritten: it is
// moved aside to `<name>.damaged-<UTC time>`, reported, and the backup is opened instead. One store per file,
// used from the main thread; it neither copies nor moves, so no store is ever left without its file.
class SaveStore {
public:
    // Files larger than this are damaged, never read whole; a store that would write more refuses to.
    static constexpr std::size_t MaxFileBytes = 16 * 1024 * 1024;
    // The deepest nesting of arrays and objects in a file, the store's own object included; a deeper file
    // is damaged, a deeper value refused by Save.
    static constexpr int MaxDepth = 64;

    struct Options {
        // Off only where durability does not matter (benchmarks): skips every fsync.
        bool syncToDisk = true;
        // Null: the real disk.
        std::shared_ptr<SaveFileSystem> fileSystem;
        // Null: the system clock. Names the files moved aside.
        std::function<std::chrono::system_clock::time_point()> clock;
    };

    // Opens fileName in Directory(), creating the directory when missing. Throws std::invalid_argument when
    // fileName is not a plain file name (empty, ".", a path separator, "..", NUL), std::runtime_error when no
    // directory is named or it cannot be created or searched (a file, a path too long, no permission).
    explicit SaveStore(std::string fileName);
    SaveStore(std::string fileName, Options options);
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // The save directory that stores opened from now on use (the executable's --save-dir); empty goes back
    // to ZANDOR_SAVE_DIR, $XDG_DATA_HOME/zandor, ~/.local/share/zandor.
    static void SetDirectory(std::filesystem::path directory);
    // The folder under $XDG_DATA_HOME or ~/.local/share that the default directory is: each game names its
    // own, so that two games never share their saves ("zandor" until set). Throws std::invalid_argument
    // for a name that is not one plain folder name.
    static void SetGameFolder(std::string name);
    static std::filesystem::path Directory();
    // Directory(), created when missing; throws std::runtime_error with the reason when it cannot be named,
    // created or searched. Opening a store does this first; an executable may do it before it starts.
    static std::filesystem::path PrepareDirectory(SaveFileSystem& fileSystem);

    // The value under key, or defaultValue when the key is absent. A value of another shape also gives
    // defaultValue, with a warning naming the key and the file.
    template <typename T>
    T Load(std::string_view key, T defaultValue) const;
    // Sets the value under key in memory; Write puts it in the file. Throws std::invalid_argument, leaving
    // the store as it was, for text that is not valid UTF-8 or nesting deeper than MaxDepth allows (it could
    // not be written).
    template <typename T>
    void Save(std::string_view key, const T& value);
    bool HasKey(std::string_view key) const;
    // Makes room for a value under key without setting one: HasKey, Load and Write see no difference, and
    // the first Save of a number, true or false under key then allocates nothing (saving again under a key
    // the store holds never does). A component that saves on a frame reserves its key when it starts.
    // Throws std::invalid_argument, as Save would, for a key that is not valid UTF-8.
    void Reserve(std::string_view key);
    // False when the key was absent.
    bool Delete(std::string_view key);

    // Replaces the file with the store's content: true once it is on disk. On failure the previous file
    // is left as it was, an error naming the file and the system's reason is logged, and false returned.
    bool Write();

    const std::string& FileName() const { return fileName; }
    const std::filesystem::path& Path() const { return path; }

private:
    void Open();
    bool MoveAside(const std::filesystem::path& file, std::string_view problem);
    void SetValue(std::string_view key, nlohmann::json value);
    // Throws std::invalid_argument for text the file could not hold; a key the store already knows was
    // checked when it came in.
    void CheckText(std::string_view key, bool knownKey, const nlohmann::json& value) const;
    // Throws std::invalid_argument for a value that would nest the file deeper than MaxDepth.
    void CheckNesting(std::string_view key, const nlohmann::json& value) const;
    void WarnWrongShape(std::string_view key, std::string_view problem) const;

    // The library would turn true into 1 and 2.5 into 2 without a word, and converting an out-of-range
    // number is undefined, so scalars are checked before they are converted.
    template <typename T>
    static std::string ScalarMismatch(const nlohmann::json& value);
    // A number as written, anything else by its kind ("string", "object").
    static std::string Describe(const nlohmann::json& value);

    std::string fileName;
    std::filesystem::path directory;
    std::filesystem::path path;
    Options options;
    nlohmann::json data = nlohmann::json::object();
    nlohmann::json::object_t reserved;  // keys made room for and not saved yet, each with a null value
    std::string writeRefusal;           // why Write must not replace the file; empty when it may
};

template <typename T>
T SaveStore::Load(std::string_view key, T defaultValue) const {
    const auto found = data.find(key);
    if (found == data.end())
        return defaultValue;
    if (std::string mismatch = ScalarMismatch<T>(*found); !mismatch.empty()) {
        WarnWrongShape(key, mismatch);
        return defaultValue;
    }
    try {
        return found->template get<T>();
    } catch (const nlohmann::json::exception& e) {
        WarnWrongShape(key, e.what());
        return defaultValue;
    }
}

template <typename T>
void SaveStore::Save(std::string_view key, const T& value) {
    // Before the copy, which recurses as deep as the value nests.
    if constexpr (std::is_same_v<T, nlohmann::json>)
        CheckNesting(key, value);
    SetValue(key, nlohmann::json(value));
}

template <typename T>
std::string SaveStore::ScalarMismatch(const nlohmann::json& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean())
            return "expected true or false, found " + Describe(value);
    } else if constexpr (std::is_integral_v<T>) {
        const bool fits = value.is_number_unsigned()  ? std::in_range<T>(value.get<std::uint64_t>())
                          : value.is_number_integer() ? std::in_range<T>(value.get<std::int64_t>())
                                                      : false;
        if (!fits)
            return "expected an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                   std::to_string(std::numeric_limits<T>::max()) + ", found " + Describe(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number() || std::abs(value.get<double>()) > std::numeric_limits<T>::max())
            return "expected a number that fits, found " + Describe(value);
    }
    return {};
}

}  // namespace Engine
