#pragma once
#include <system_error>

#include "Engine/Save/PosixSaveFileSystem.h"

namespace Testing {

// The real disk, except that one chosen step fails with a chosen error, as a full or broken disk would.
class FaultyFileSystem : public Engine::PosixSaveFileSystem {
public:
    enum class Step { None, Exists, Write, Sync, Close, Rename, Link, SyncDirectory };

    void Fail(Step step, std::errc error) {
        failing = step;
        failure = std::make_error_code(error);
    }
    void Heal() { failing = Step::None; }

    std::error_code Exists(const std::filesystem::path& path, bool& exists) override;
    std::error_code Write(Handle handle, std::string_view data) override;
    std::error_code Sync(Handle handle) override;
    std::error_code Close(Handle handle) override;
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code Link(const std::filesystem::path& existing, const std::filesystem::path& link) override;
    std::error_code SyncDirectory(const std::filesystem::path& path) override;

private:
    Step failing = Step::None;
    std::error_code failure;
};

}  // namespace Testing
