/*
 * Carries out the save store's file steps with POSIX calls and turns each failure into an error
 * code. Create hands out a raw descriptor that Write and Sync use and that Close gives back, while
 * the other operations take paths and keep nothing open. Calls that a signal can interrupt are
 * repeated, except close. No state is kept between calls apart from the descriptors held by the
 * caller.
 */
#include "Engine/Save/PosixSaveFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace Engine {
namespace {

// Must run straight after the failed call, before another one can change errno. The generic
// category lets callers compare the result with std::errc values, as the store does for
// file_exists.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Opens, retrying when a signal interrupts the call.
int OpenFile(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

std::error_code SyncFile(int fd) {
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? std::error_code() : LastError();
}

// Asks the open descriptor, not the path, so the answer is about the very file that will be read.
std::error_code CheckRegular(int fd) {
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return LastError();
    return S_ISREG(info.st_mode) ? std::error_code() : NotARegularFile();
}

class SaveFileCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "save file"; }
    std::string message(int) const override { return "not a regular file"; }
};

}  // namespace

std::error_code NotARegularFile() {
    // Error categories are compared by address, so one static object serves all callers. The value
    // 1 matters only in being nonzero, which makes the code count as an error.
    static const SaveFileCategory category;
    return {1, category};
}

std::error_code PosixSaveFileSystem::ReadFile(const std::filesystem::path& path, std::string& contents,
                                              std::size_t maxBytes) {
    contents.clear();
    // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
    const int fd = OpenFile(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return LastError();
    std::error_code error = CheckRegular(fd);
    char buffer[16 * 1024];
    while (!error) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            contents.append(buffer, static_cast<std::size_t>(count));
            // Checked after each chunk, so memory use passes the limit by at most one buffer. With
            // maxBytes 20000, two full reads give 32768 bytes and stop the loop; exactly 20000
            // bytes are accepted.
            if (contents.size() > maxBytes)
                error = std::make_error_code(std::errc::file_too_large);
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            error = LastError();
        }
    }
    ::close(fd);
    // The caller gets the whole file or an empty string, not a part.
    if (error)
        contents.clear();
    return error;
}

std::error_code PosixSaveFileSystem::Create(const std::filesystem::path& path, Handle& handle) {
    // Whatever holds the name (an old file, a planted link) goes, and O_EXCL | O_NOFOLLOW make sure that
    // what is opened is the new file itself; a name taken again in between is one retry.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (const std::error_code error = Remove(path))
            return error;
        handle = OpenFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (handle >= 0)
            return {};
        // Only a name taken again is worth another round. After the second EEXIST the loop ends
        // and that error is returned.
        if (errno != EEXIST)
            break;
    }
    return LastError();
}

std::error_code PosixSaveFileSystem::Write(Handle handle, std::string_view data) {
    while (!data.empty()) {
        const ssize_t count = ::write(handle, data.data(), data.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        // A write may take fewer bytes than asked: if 4 of 10 go out, the next round sends the
        // other 6.
        data.remove_prefix(static_cast<std::size_t>(count));
    }
    return {};
}

std::error_code PosixSaveFileSystem::Sync(Handle handle) {
    return SyncFile(handle);
}

std::error_code PosixSaveFileSystem::Close(Handle handle) {
    // Not retried on EINTR: on Linux the descriptor is already released then.
    return ::close(handle) == 0 ? std::error_code() : LastError();
}

std::error_code PosixSaveFileSystem::Rename(const std::filesystem::path& from,
                                            const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code PosixSaveFileSystem::Link(const std::filesystem::path& existing,
                                          const std::filesystem::path& link) {
    return ::link(existing.c_str(), link.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code PosixSaveFileSystem::Remove(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return {};
    return LastError();
}

std::error_code PosixSaveFileSystem::Exists(const std::filesystem::path& path, bool& exists) {
    struct stat info;
    // lstat does not follow links, so a dangling link still counts as a taken name. ENOENT is an
    // answer, not an error.
    exists = ::lstat(path.c_str(), &info) == 0;
    return exists || errno == ENOENT ? std::error_code() : LastError();
}

std::error_code PosixSaveFileSystem::CreateDirectories(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return error;
}

std::error_code PosixSaveFileSystem::SyncDirectory(const std::filesystem::path& path) {
    // O_DIRECTORY makes the open fail for anything but a directory.
    const int fd = OpenFile(path, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return LastError();
    const std::error_code error = SyncFile(fd);
    ::close(fd);
    return error;
}

}  // namespace Engine
