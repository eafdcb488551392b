/*
 * Reads the conditions a session starts from and can put a recorded save back in place. SaveText
 * and WriteSave both go through SaveFile, so they always agree on the path.
 */
#include "App/SessionStart.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "App/ContentHash.h"
#include "Engine/Content/Assets.h"
#include "Engine/Save/SaveStore.h"

namespace {

std::filesystem::path SaveFile() {
    return Engine::SaveStore::Directory() / "savegame.json";
}

}  // namespace

std::string SessionStart::Version() {
    return ZANDOR_VERSION;
}

std::string SessionStart::Content() {
    return ContentHash::Of(Engine::Assets::Root());
}

std::string SessionStart::SaveText() {
    // Binary mode keeps the bytes as they are, with no newline translation.
    std::ifstream in(SaveFile(), std::ios::binary);
    if (!in)
        return {};
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // An existing but empty file fails here too, since empty text is not valid JSON.
    if (!nlohmann::json::accept(text))
        throw std::runtime_error(
            fmt::format("the save \"{}\" is not JSON, so a session cannot start from it; "
                        "record with another --save-dir, or without one",
                        SaveFile().string()));
    return text;
}

void SessionStart::WriteSave(const std::string& text) {
    std::ofstream out(SaveFile(), std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing first makes a failed write of buffered text show in the stream state tested below.
    out.flush();
    if (!out)
        throw std::runtime_error(
            fmt::format("cannot write the session's save to \"{}\"", SaveFile().string()));
}
