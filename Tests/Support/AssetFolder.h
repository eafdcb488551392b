#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Content/Assets.h"
#include "Support/TempFolder.h"

namespace Testing {

// A scratch Assets folder for one test: made empty under the temp directory with a name no other test or
// process uses, set as the asset root, and taken away with all it holds when this object goes.
class AssetFolder {
public:
    explicit AssetFolder(const std::string& prefix) : root(MakeTempFolder(prefix)) {
        Engine::Assets::SetRoot(root);
    }
    ~AssetFolder() {
        Engine::Assets::SetRoot({});
        std::filesystem::remove_all(root);
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::filesystem::path& Root() const { return root; }

    // A file of the folder as problems name it.
    std::string Shown(const std::string& path) const { return (root / path).generic_string(); }

    // Writes `text` to `path` under the folder, making the folders on the way.
    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path root;
};

}  // namespace Testing
