/*
 * Creates a uniquely named temporary folder and removes it with its contents at the end of its
 * life.
 */
#include "App/ScratchSaveFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

ScratchSaveFolder::ScratchSaveFolder() {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    std::string pattern = (temporary / "zandor-save-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern then holds the real path. It is skipped when
    // no temporary directory was found.
    if (!error && !::mkdtemp(pattern.data()))
        error = std::error_code(errno, std::generic_category());
    if (error) {
        throw std::runtime_error("cannot make a temporary save folder like " + pattern + ": " +
                                 error.message() +
                                 "; name one with --save-dir or set TMPDIR to a folder that can be written");
    }
    path = pattern;
}

ScratchSaveFolder::~ScratchSaveFolder() {
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ignored);
}
