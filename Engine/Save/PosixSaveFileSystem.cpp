#include "Engine/Save/PosixSaveFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Engine {
namespace {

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

}  // namespace

std::error_code PosixSaveFileSystem::ReadFile(const std::filesystem::path& path, std::string& contents) {
    contents.clear();
    const int fd = OpenFile(path, O_RDONLY);
    if (fd < 0)
        return LastError();
    std::error_code error;
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            contents.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            error = LastError();
            break;
        }
    }
    ::close(fd);
    return error;
}

std::error_code PosixSaveFileSystem::Create(const std::filesystem::path& path, Handle& handle) {
    handle = OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    return handle < 0 ? LastError() : std::error_code();
}

std::error_code PosixSaveFileSystem::Write(Handle handle, std::string_view data) {
    while (!data.empty()) {
        const ssize_t count = ::write(handle, data.data(), data.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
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

bool PosixSaveFileSystem::Exists(const std::filesystem::path& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

std::error_code PosixSaveFileSystem::CreateDirectories(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return error;
}

std::error_code PosixSaveFileSystem::SyncDirectory(const std::filesystem::path& path) {
    const int fd = OpenFile(path, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return LastError();
    const std::error_code error = SyncFile(fd);
    ::close(fd);
    return error;
}

}  // namespace Engine
