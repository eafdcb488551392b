#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace Engine {

// The file operations a save store performs, one call per system step, so that a test can make any single
// step fail the way a full or broken disk would. Failures are returned as error codes, never thrown.
class SaveFileSystem {
public:
    using Handle = int;

    virtual ~SaveFileSystem() = default;

    // The whole file; std::errc::no_such_file_or_directory when it does not exist, std::errc::file_too_large
    // when it holds more than maxBytes, NotARegularFile() for a FIFO, a device or a folder (never waits on
    // one).
    virtual std::error_code ReadFile(const std::filesystem::path& path, std::string& contents,
                                     std::size_t maxBytes) = 0;
    // Opens a new, empty regular file for writing in place of whatever had that name: a file or a link
    // there is removed first, never written through.
    virtual std::error_code Create(const std::filesystem::path& path, Handle& handle) = 0;
    // Writes all of data or reports why not.
    virtual std::error_code Write(Handle handle, std::string_view data) = 0;
    virtual std::error_code Sync(Handle handle) = 0;
    // Releases the handle even when it reports an error.
    virtual std::error_code Close(Handle handle) = 0;
    // Replaces to atomically when it exists.
    virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // A second name for an existing file (a hard link).
    virtual std::error_code Link(const std::filesystem::path& existing,
                                 const std::filesystem::path& link) = 0;
    // Succeeds when the file is already gone.
    virtual std::error_code Remove(const std::filesystem::path& path) = 0;
    // Whether anything, even an unreadable entry, has that name; an error when the name cannot be looked up
    // (a parent that is a file or may not be searched, a name too long).
    virtual std::error_code Exists(const std::filesystem::path& path, bool& exists) = 0;
    virtual std::error_code CreateDirectories(const std::filesystem::path& path) = 0;
    // Makes the directory's entries (new names, renames) durable.
    virtual std::error_code SyncDirectory(const std::filesystem::path& path) = 0;
};

// What ReadFile reports for a name that holds something other than a regular file.
std::error_code NotARegularFile();

}  // namespace Engine
