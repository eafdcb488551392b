#pragma once
#include <filesystem>

// A fresh save folder for a run that must not touch the player's save (autoplay, screenshots): made by
// mkdtemp under the temporary directory, taken away with what it holds when this object goes.
class ScratchSaveFolder {
public:
    // Throws std::runtime_error when no folder can be made.
    ScratchSaveFolder();
    ~ScratchSaveFolder();
    ScratchSaveFolder(const ScratchSaveFolder&) = delete;
    ScratchSaveFolder& operator=(const ScratchSaveFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};
