/*
 * Declares the disk-backed version of the save store's file interface, which SaveStore uses when
 * its options supply no other. It has no data members, so one object can serve several stores.
 */
#pragma once
#include "Engine/Save/SaveFileSystem.h"

namespace Engine {

// The save store's file operations on the real disk, through the POSIX calls.
class PosixSaveFileSystem : public SaveFileSystem {
public:
    std::error_code ReadFile(const std::filesystem::path& path, std::string& contents,
                             std::size_t maxBytes) override;
    // The handle is a file descriptor that the caller owns: after a successful Create, call Close
    // once, even if Write or Sync failed.
    std::error_code Create(const std::filesystem::path& path, Handle& handle) override;
    std::error_code Write(Handle handle, std::string_view data) override;
    std::error_code Sync(Handle handle) override;
    std::error_code Close(Handle handle) override;
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code Link(const std::filesystem::path& existing, const std::filesystem::path& link) override;
    std::error_code Remove(const std::filesystem::path& path) override;
    std::error_code Exists(const std::filesystem::path& path, bool& exists) override;
    std::error_code CreateDirectories(const std::filesystem::path& path) override;
    std::error_code SyncDirectory(const std::filesystem::path& path) override;
};

}  // namespace Engine
