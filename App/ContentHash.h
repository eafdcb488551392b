#pragma once
#include <filesystem>
#include <string>

// A digest of the content a run reads: every file of the content folder in path order, names and bytes,
// except the generated schemas and the folder's notes (*.md), which the game never reads. Two runs on the
// same hash read the same content.
class ContentHash {
public:
    // 16 hexadecimal digits. Throws std::runtime_error when a file cannot be read.
    static std::string Of(const std::filesystem::path& folder);
};
