/*
 * Keeps a JSON object in memory and stores it as one file with a backup beside it. The constructor
 * checks the name, prepares the directory and loads the file, or the backup if the file is missing
 * or damaged. SetValue and Delete change only the memory; Write puts the whole object on disk
 * through a temporary file, so that a failed step leaves the earlier file in place. A damaged file
 * is moved aside first, and if that fails, writeRefusal makes every later Write return false.
 */
#include "Engine/Save/SaveStore.h"

#include <fmt/format.h>

#include <ctime>
#include <optional>
#include <stdexcept>

#include "Engine/Core/Log.h"
#include "Engine/Save/PosixSaveFileSystem.h"
#include "Engine/Save/SaveDirectory.h"

namespace Engine {
namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    // Appends to the name itself, with no separator: "slot.json" and ".bak" give "slot.json.bak".
    result += suffix;
    return result;
}

void CheckFileName(const std::string& name) {
    // Stricter than the folder name check: ".." is refused anywhere, so "a..b" fails too.
    if (name.empty() || name == "." || name.find("..") != std::string::npos ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        throw std::invalid_argument(fmt::format(
            "Save file name {:?} is not a plain file name: it must be non-empty and hold no '/', '\\', "
            "\"..\" or NUL",
            name));
}

// The default is Missing, so returning {} means there was no file. Take data only when the state
// is Good.
struct StoreFile {
    enum class State { Good, Missing, Damaged };
    State state = State::Missing;
    nlohmann::json data;
    std::string problem;  // why a damaged file cannot be used
};

// Thrown out of the parser callback to end the parse at once; returning false there would only
// drop the value and go on.
struct TooDeep {};

StoreFile ReadStoreFile(SaveFileSystem& fileSystem, const std::filesystem::path& file) {
    std::string text;
    if (const std::error_code error = fileSystem.ReadFile(file, text, SaveStore::MaxFileBytes)) {
        if (error == std::errc::no_such_file_or_directory)
            return {};
        return {StoreFile::State::Damaged, {}, fmt::format("it cannot be read: {}", error.message())};
    }
    // Starts as Damaged, so each early return below only has to give the reason.
    StoreFile result{StoreFile::State::Damaged, {}, {}};
    // A value nested deeper than the store accepts could not even be written back: it would exhaust the
    // stack. The parser itself keeps its nesting off the stack, so the check may wait for each opening.
    const auto checkDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // The parser passes 0 for the outermost opening. With a MaxDepth of 3, openings at depths
        // 0, 1 and 2 pass and a fourth one inside them throws.
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= SaveStore::MaxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        result.data = nlohmann::json::parse(text, checkDepth);
    } catch (const nlohmann::json::parse_error& e) {
        result.problem = fmt::format("it is not valid JSON: {}", e.what());
        return result;
    } catch (const TooDeep&) {
        result.problem = fmt::format("it nests arrays and objects more than {} deep", SaveStore::MaxDepth);
        return result;
    }
    // SetValue needs an object to put keys in, so a valid file holding a list or a number is
    // damaged as well.
    if (!result.data.is_object()) {
        result.problem = fmt::format("it holds a JSON {}, not an object", result.data.type_name());
        return result;
    }
    result.state = StoreFile::State::Good;
    return result;
}

// True when value nests at most levels arrays and objects; looks no deeper than that, so it cannot run
// out of stack on a value that would.
bool NestsAtMost(const nlohmann::json& value, int levels) {
    if (!value.is_structured())
        return true;
    // An empty array or object still uses up a level. For [[1]] with 2 levels, the outer array
    // sees 2, the inner 1 and the number 0, which passes; with 1 level the inner array sees 0 and
    // fails.
    if (levels == 0)
        return false;
    for (const nlohmann::json& child : value) {
        if (!NestsAtMost(child, levels - 1))
            return false;
    }
    return true;
}

// One failed step of a write, for the log.
struct WriteFailure {
    // Refers to string literals only, so the view outlives the function that failed.
    std::string_view step;
    std::filesystem::path file;
    std::error_code error;
};

// Creates or replaces file with text in place; the caller writes only to names nobody reads meanwhile.
std::optional<WriteFailure> WriteWhole(SaveFileSystem& fileSystem, const std::filesystem::path& file,
                                       std::string_view text, bool sync) {
    SaveFileSystem::Handle handle;
    if (const std::error_code error = fileSystem.Create(file, handle))
        return WriteFailure{"create", file, error};
    // From here on the handle is open, so every path goes through Close. The first failure is the
    // one reported.
    std::optional<WriteFailure> failure;
    if (const std::error_code error = fileSystem.Write(handle, text))
        failure = WriteFailure{"write", file, error};
    else if (const std::error_code syncError = sync ? fileSystem.Sync(handle) : std::error_code())
        failure = WriteFailure{"fsync", file, syncError};
    // Close can be the first to report that earlier data did not reach the disk, so its error
    // fails the write too.
    if (const std::error_code error = fileSystem.Close(handle); error && !failure)
        failure = WriteFailure{"close", file, error};
    // Leaves no half-written file behind; the result of the removal is ignored because the first
    // failure matters more.
    if (failure)
        fileSystem.Remove(file);
    return failure;
}

// Gives the current file the backup name as well. Throughout, the current file stays complete under its
// own name, so a crash at any point leaves it readable.
std::optional<WriteFailure> KeepBackup(SaveFileSystem& fileSystem, const std::filesystem::path& current,
                                       const std::filesystem::path& backup, bool sync) {
    // Both names now lead to the same file. The later rename in Write gives the current name to a
    // new file and leaves the old content under the backup name. Writing into the current file in
    // place would change the backup with it.
    std::error_code linked = fileSystem.Link(current, backup);
    if (linked == std::errc::file_exists) {
        if (const std::error_code error = fileSystem.Remove(backup))
            return WriteFailure{"remove", backup, error};
        linked = fileSystem.Link(current, backup);
    }
    // No current file, as on a first save, means there is nothing to back up and is not a failure.
    if (!linked || linked == std::errc::no_such_file_or_directory)
        return std::nullopt;
    // File systems without hard links: copy instead.
    std::string text;
    if (const std::error_code error = fileSystem.ReadFile(current, text, SaveStore::MaxFileBytes)) {
        if (error == std::errc::no_such_file_or_directory)
            return std::nullopt;
        return WriteFailure{"read", current, error};
    }
    return WriteWhole(fileSystem, backup, text, sync);
}

std::string UtcStamp(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    // The epoch gives 19700101T000000Z. These 16 characters and the ending NUL fit the buffer.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

SaveStore::SaveStore(std::string fileName) : SaveStore(std::move(fileName), Options()) {}

SaveStore::SaveStore(std::string name, Options settings)
    : fileName(std::move(name)), options(std::move(settings)) {
    // Comes before anything touches the disk, and reads the member because the parameter has been
    // moved from.
    CheckFileName(fileName);
    if (!options.fileSystem)
        options.fileSystem = std::make_shared<PosixSaveFileSystem>();
    if (!options.clock)
        options.clock = [] { return std::chrono::system_clock::now(); };
    // Resolved once for each store: a later SetDirectory or SetGameFolder does not move a store
    // that is already open.
    directory = PrepareDirectory(*options.fileSystem);
    path = directory / fileName;
    Open();
}

void SaveStore::SetDirectory(std::filesystem::path directory) {
    SaveDirectory::Set(std::move(directory));
}

void SaveStore::SetGameFolder(std::string name) {
    SaveDirectory::SetGameFolder(std::move(name));
}

std::filesystem::path SaveStore::Directory() {
    return SaveDirectory::Resolve();
}

std::filesystem::path SaveStore::PrepareDirectory(SaveFileSystem& fileSystem) {
    const std::filesystem::path directory = SaveDirectory::Resolve();
    std::error_code error = fileSystem.CreateDirectories(directory);
    // A name looked up inside shows whether the directory can be searched at all; that it exists is not
    // enough.
    bool exists = false;
    // Only the error of this lookup is used; the value in exists is not.
    if (!error)
        error = fileSystem.Exists(directory / ".", exists);
    if (error)
        throw std::runtime_error(fmt::format(
            "Cannot use the save directory {}: {}; name a folder that can be created and written (--save-dir "
            "or ZANDOR_SAVE_DIR)",
            directory.string(), error.message()));
    return directory;
}

// Tries the file, then the backup. Content taken from the backup is only in memory until the next
// Write creates the main file again.
void SaveStore::Open() {
    SaveFileSystem& fileSystem = *options.fileSystem;
    StoreFile current = ReadStoreFile(fileSystem, path);
    if (current.state == StoreFile::State::Good) {
        data = std::move(current.data);
        return;
    }
    // Has to happen before any Write, whose rename would otherwise replace the damaged file and
    // lose what could still be rescued from it.
    if (current.state == StoreFile::State::Damaged)
        MoveAside(path, current.problem);
    const std::filesystem::path backupPath = WithSuffix(path, ".bak");
    StoreFile backup = ReadStoreFile(fileSystem, backupPath);
    if (backup.state == StoreFile::State::Good) {
        data = std::move(backup.data);
        Log::Warning(
            fmt::format("Opened the backup {} in place of save file {}", backupPath.string(), path.string()));
        return;
    }
    if (backup.state == StoreFile::State::Damaged)
        MoveAside(backupPath, backup.problem);
    // If both files are merely missing, this is a new store and no warning is due.
    if (current.state == StoreFile::State::Damaged || backup.state == StoreFile::State::Damaged)
        Log::Warning(
            fmt::format("Save file {} has no usable backup; starting with an empty store", path.string()));
}

// Open does not look at the result; a failure takes effect through writeRefusal.
bool SaveStore::MoveAside(const std::filesystem::path& file, std::string_view problem) {
    SaveFileSystem& fileSystem = *options.fileSystem;
    const std::filesystem::path stamped = WithSuffix(file, ".damaged-" + UtcStamp(options.clock()));
    std::filesystem::path aside = stamped;
    bool taken = false;
    std::error_code error = fileSystem.Exists(aside, taken);
    // Rename would replace an earlier file of the same name, so a free one is searched for. A
    // second damaged file within the same second gets "-1" after the stamp, a third "-2".
    for (int count = 1; !error && taken; ++count) {
        aside = WithSuffix(stamped, fmt::format("-{}", count));
        error = fileSystem.Exists(aside, taken);
    }
    if (!error)
        error = fileSystem.Rename(file, aside);
    if (error) {
        Log::Error(
            fmt::format("Save file {} is damaged ({}) and could not be moved aside to {}: {}; it will "
                        "not be overwritten",
                        file.string(), problem, aside.string(), error.message()));
        writeRefusal = fmt::format("the damaged file {} could not be moved aside", file.string());
        return false;
    }
    Log::Error(fmt::format("Save file {} is damaged ({}); moved it aside to {}", file.string(), problem,
                           aside.string()));
    return true;
}

// A key that is only reserved does not count, since it is not in data until SetValue is called.
bool SaveStore::HasKey(std::string_view key) const {
    return data.contains(key);
}

bool SaveStore::Delete(std::string_view key) {
    return data.erase(std::string(key)) > 0;
}

// The order matters: the new text is complete under a temporary name before the backup is touched,
// and the current name is switched last.
bool SaveStore::Write() {
    if (!writeRefusal.empty()) {
        Log::Error(fmt::format("Not writing save file {}: {}", path.string(), writeRefusal));
        return false;
    }
    SaveFileSystem& fileSystem = *options.fileSystem;
    const std::string text = data.dump(2) + '\n';
    // The same limit ReadStoreFile passes to ReadFile, and the final newline counts towards it.
    // Exactly MaxFileBytes is allowed in both places.
    if (text.size() > MaxFileBytes) {
        Log::Error(
            fmt::format("Not writing save file {}: its {} bytes are more than the {} a save file may "
                        "hold and could not be read back; store less; the previous file is kept",
                        path.string(), text.size(), MaxFileBytes));
        return false;
    }
    // In the same directory as the target, because a rename cannot cross file systems.
    const std::filesystem::path temporary = WithSuffix(path, ".tmp");
    // Synced before the rename; otherwise a power loss could keep the new name but not the data
    // behind it.
    std::optional<WriteFailure> failure = WriteWhole(fileSystem, temporary, text, options.syncToDisk);
    if (!failure)
        failure = KeepBackup(fileSystem, path, WithSuffix(path, ".bak"), options.syncToDisk);
    if (!failure) {
        if (const std::error_code error = fileSystem.Rename(temporary, path))
            failure = WriteFailure{"rename", temporary, error};
    }
    if (failure) {
        // Also correct when the temporary file was never created or is already removed, since
        // Remove accepts a missing file.
        fileSystem.Remove(temporary);
        Log::Error(fmt::format("Could not write save file {} ({} {}: {}); the previous file is kept",
                               path.string(), failure->step, failure->file.string(),
                               failure->error.message()));
        return false;
    }
    if (!options.syncToDisk)
        return true;
    // The sync of the file covered its content, not its name. False here differs from the cases
    // above: the new file is already in place.
    if (const std::error_code error = fileSystem.SyncDirectory(directory)) {
        Log::Error(
            fmt::format("Save file {} was replaced, but fsync of its directory failed: {}; the change "
                        "may not survive a power loss",
                        path.string(), error.message()));
        return false;
    }
    return true;
}

void SaveStore::CheckNesting(std::string_view key, const nlohmann::json& value) const {
    // The store itself is the first level of nesting.
    if (!NestsAtMost(value, MaxDepth - 1))
        throw std::invalid_argument(fmt::format(
            "Cannot save the value under key {:?} in {}: it nests arrays and objects more than {} "
            "deep; store a flatter value",
            key, path.string(), MaxDepth - 1));
}

// Does the key's text check and node allocation ahead of time, so that a later SetValue needs
// neither. A key already held or reserved is left alone.
void SaveStore::Reserve(std::string_view key) {
    if (HasKey(key) || reserved.find(key) != reserved.end())
        return;
    CheckText(key, false, nullptr);
    reserved.emplace(std::string(key), nullptr);
}

// Dumping throws on text that is not valid UTF-8. Doing it here, with the result discarded, blames
// the one bad value instead of failing a later Write of the whole store.
void SaveStore::CheckText(std::string_view key, bool knownKey, const nlohmann::json& value) const {
    try {
        // A known key passed this check when it was stored or reserved, or came from a parsed
        // file.
        if (!knownKey)
            (void)nlohmann::json(key).dump();
        // Numbers, true, false and null are always written.
        if (value.is_string() || value.is_structured())
            (void)value.dump();
    } catch (const nlohmann::json::type_error& e) {
        throw std::invalid_argument(
            fmt::format("Cannot save the value under key {:?} in {}: {}; store text as valid UTF-8", key,
                        path.string(), e.what()));
    }
}

// Into what the store holds where it can: a value under a key it holds or reserved takes no new node.
void SaveStore::SetValue(std::string_view key, nlohmann::json value) {
    // Must come before CheckText, whose dump recurses into the value and could exhaust the stack
    // on a very deep one.
    CheckNesting(key, value);
    const auto held = data.find(key);
    const auto spare = reserved.find(key);
    // The last check: nothing has been changed so far, so a refused value leaves the old one in
    // place.
    CheckText(key, held != data.end() || spare != reserved.end(), value);
    if (held != data.end()) {
        *held = std::move(value);
        return;
    }
    auto& object = data.get_ref<nlohmann::json::object_t&>();
    if (spare == reserved.end()) {
        object.emplace(std::string(key), std::move(value));
        return;
    }
    // Moves the map node, key included, from reserved into data without allocating. The
    // reservation is used up by this, so after a Delete the key has to be reserved again.
    auto node = reserved.extract(spare);
    node.mapped() = std::move(value);
    object.insert(std::move(node));
}

void SaveStore::WarnWrongShape(std::string_view key, std::string_view problem) const {
    Log::Warning(
        fmt::format("Save file {}: the value under key \"{}\" has the wrong shape ({}); using the "
                    "default",
                    path.string(), key, problem));
}

std::string SaveStore::Describe(const nlohmann::json& value) {
    // A number is short enough to show in full, while other values give just their kind: 3.5 gives
    // "3.5", a text gives "string".
    return value.is_number() ? value.dump() : value.type_name();
}

}  // namespace Engine
