/*
 * Points the save directory shared by all stores at a new temporary folder, so only one such
 * object should be alive at a time.
 */
#include "SaveTestDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Engine/Save/SaveStore.h"
#include "Support/TempFolder.h"

namespace Testing {

SaveTestDirectory::SaveTestDirectory() {
    path = MakeTempFolder("zandor-save-test");
    Engine::SaveStore::SetDirectory(path);
}

SaveTestDirectory::~SaveTestDirectory() {
    // Reset first, so that later stores do not use the folder being deleted.
    Engine::SaveStore::SetDirectory({});
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void SaveTestDirectory::WriteText(std::string_view name, std::string_view text) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    EXPECT_TRUE(out.good()) << "could not write " << File(name);
}

std::string SaveTestDirectory::ReadText(std::string_view name) const {
    std::ifstream in(File(name), std::ios::binary);
    EXPECT_TRUE(in.good()) << "could not read " << File(name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> SaveTestDirectory::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order, so sorting makes exact comparisons possible.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Testing
