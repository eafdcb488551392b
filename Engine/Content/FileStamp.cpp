/*
 * Turns a content path into a stamp, with refused paths and failed time look-ups giving equal,
 * empty stamps.
 */
#include "Engine/Content/FileStamp.h"

#include <system_error>

#include "Engine/Content/AssetPathError.h"
#include "Engine/Content/Assets.h"

namespace Engine {

FileStamp FileStamp::Of(const std::string& path) {
    std::filesystem::path file;
    try {
        file = Assets::Resolve(path);
    } catch (const AssetPathError&) {
        return {};
    }
    FileStamp stamp;
    std::error_code error;
    stamp.time = std::filesystem::last_write_time(file, error);
    // A failed call has set time to its minimum, so a fresh stamp is returned.
    if (error)
        return {};
    stamp.size = std::filesystem::file_size(file, error);
    stamp.exists = !error;
    return stamp;
}

}  // namespace Engine
