#include "App/ScratchSaveFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

ScratchSaveFolder::ScratchSaveFolder() {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    std::string pattern = (temporary / "zandor-save-XXXXXX").string();
    if (error || !::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary save folder like " + pattern + ": " +
                                 std::strerror(errno) + "; name one with --save-dir or set TMPDIR");
    }
    path = pattern;
}

ScratchSaveFolder::~ScratchSaveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
