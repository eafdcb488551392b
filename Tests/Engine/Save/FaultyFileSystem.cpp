/*
 * Passes file operations on to the real file system, except for the step chosen with Fail, which
 * returns the stored error on every call until Heal or another Fail.
 */
#include "FaultyFileSystem.h"

namespace Testing {

// On the failing path exists is not written, so a caller must check the error before reading it.
std::error_code FaultyFileSystem::Exists(const std::filesystem::path& path, bool& exists) {
    return failing == Step::Exists ? failure : PosixSaveFileSystem::Exists(path, exists);
}

// With 10 bytes, the first 5 reach the file before the error comes back; the result of that half
// write is dropped, since the chosen error is returned either way.
std::error_code FaultyFileSystem::Write(Handle handle, std::string_view data) {
    if (failing != Step::Write)
        return PosixSaveFileSystem::Write(handle, data);
    // A full disk takes part of the data before it refuses the rest.
    PosixSaveFileSystem::Write(handle, data.substr(0, data.size() / 2));
    return failure;
}

std::error_code FaultyFileSystem::Sync(Handle handle) {
    return failing == Step::Sync ? failure : PosixSaveFileSystem::Sync(handle);
}

// The handle is really closed even when the step is to fail, so a simulated error leaks no
// descriptor.
std::error_code FaultyFileSystem::Close(Handle handle) {
    const std::error_code closed = PosixSaveFileSystem::Close(handle);
    return failing == Step::Close ? failure : closed;
}

std::error_code FaultyFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return failing == Step::Rename ? failure : PosixSaveFileSystem::Rename(from, to);
}

std::error_code FaultyFileSystem::Link(const std::filesystem::path& existing,
                                       const std::filesystem::path& link) {
    return failing == Step::Link ? failure : PosixSaveFileSystem::Link(existing, link);
}

std::error_code FaultyFileSystem::SyncDirectory(const std::filesystem::path& path) {
    return failing == Step::SyncDirectory ? failure : PosixSaveFileSystem::SyncDirectory(path);
}

}  // namespace Testing
