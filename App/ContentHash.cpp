/*
 * Reduces a content folder to one string by collecting the relative paths of its files, sorting
 * them and feeding each name and its bytes to a single digest.
 */
#include "App/ContentHash.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "App/Fnv1aDigest.h"

namespace {

bool Read(const std::filesystem::path& relative) {
    // Only the first part of the path is compared: "schema/a.json" is left out,
    // "levels/schema/a.json" is not.
    return *relative.begin() != "schema" && relative.extension() != ".md";
}

}  // namespace

std::string ContentHash::Of(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::filesystem::path relative = entry.path().lexically_relative(folder);
        if (entry.is_regular_file() && Read(relative))
            files.push_back(relative.generic_string());
    }
    // Directory iteration has no fixed order, and the digest depends on order. Sorting the paths,
    // written with '/' on every platform, gives equal folders equal hashes.
    std::sort(files.begin(), files.end());
    Fnv1aDigest digest;
    for (const std::string& file : files) {
        std::ifstream in(folder / file, std::ios::binary);
        if (!in)
            throw std::runtime_error(
                fmt::format("cannot read the content file \"{}\" to hash it", (folder / file).string()));
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        // Each length keeps "ab" + "c" apart from "a" + "bc".
        digest.AddWord(file.size());
        digest.AddBytes(file);
        digest.AddWord(bytes.size());
        digest.AddBytes(bytes);
    }
    return fmt::format("{:016x}", digest.Value());
}
