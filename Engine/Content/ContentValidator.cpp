/*
 * Checks a whole content folder by loading it and returns the problems as sorted text lines.
 * CheckAll() lists the files whose endings it knows, confirms that the requested scenes exist,
 * then loads each file through Assets and turns exceptions into Problem entries. Loading stops at
 * a file's first exception, so one pass yields at most one problem per file loaded, while the
 * other files are still checked.
 */
#include "Engine/Content/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string_view>

#include "Engine/Content/AssetPathError.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentFile.h"
#include "Engine/Core/DataAsset.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct Problem {
    std::string file;      // "Assets/<path>"
    std::string location;  // a JSON pointer ("" for the document), or a line and column
    std::string text;
};

enum class FileKind { None, Scene, Template, Asset };

// Goes by the ending alone and is case-sensitive; "notes.json" gives None and is not checked.
FileKind KindOf(std::string_view path) {
    if (path.ends_with(".scene.json"))
        return FileKind::Scene;
    if (path.ends_with(".template.json"))
        return FileKind::Template;
    if (path.ends_with(".asset.json"))
        return FileKind::Asset;
    return FileKind::None;
}

// Rethrown with the asset's display name and an empty location, so the problem is reported against
// the whole document.
void CheckPlayable(const std::string& file, const DataAsset& asset) {
    try {
        asset.CheckPlayable();
    } catch (const std::exception& problem) {
        throw ContentError(file, "", problem.what());
    }
}

void CheckFile(const std::string& path, FileKind kind, std::vector<Problem>& problems) {
    const std::string file = Assets::DisplayName(path);
    try {
        // Through the cache, as references load them: each file is checked once, however many refer to it.
        if (kind == FileKind::Asset) {
            CheckPlayable(file, Assets::LoadAsset(path));
        } else if (kind == FileKind::Template) {
            Assets::LoadTemplateFile(path);
        } else {
            Assets::LoadContentFile(path);
        }
    } catch (const ContentError& error) {
        // The problem may lie in another file this one refers to; it is reported under that file.
        problems.push_back({error.File(), error.Location(), error.Problem()});
    } catch (const std::exception& error) {
        problems.push_back({file, "", error.what()});
    }
}

void CheckScenesExist(const std::vector<std::string>& scenes, std::vector<Problem>& problems) {
    // The scene "level1" is looked up as "scenes/level1.scene.json". The error_code overload makes
    // a missing file a plain false instead of an exception; a path that Resolve() rejects is
    // reported too.
    for (const std::string& name : scenes) {
        const std::string path = "scenes/" + name + ".scene.json";
        try {
            std::error_code error;
            if (!fs::is_regular_file(Assets::Resolve(path), error)) {
                problems.push_back({Assets::DisplayName(path), "",
                                    "no such scene file; the game loads scene \"" + name + "\" from it"});
            }
        } catch (const AssetPathError& error) {
            problems.push_back({Assets::DisplayName(path), "", error.what()});
        }
    }
}

}  // namespace

std::vector<std::string> ContentValidator::CheckAll(const std::vector<std::string>& scenes) {
    const fs::path root = Assets::Root();
    std::vector<Problem> problems;
    std::vector<std::string> paths;  // relative to the root, '/'-separated
    std::error_code error;
    if (!fs::is_directory(root, error))
        return {Assets::DisplayName("") +
                ": /: no content folder here; name the folder that holds scenes/ with "
                "--assets-dir or ZANDOR_ASSETS_DIR"};
    // The error_code forms keep the walk from throwing; an error ends the loop and is reported
    // below, and the files found so far are still checked.
    for (fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied, error),
         end;
         !error && walk != end; walk.increment(error)) {
        // Kept apart from `error`, so one entry whose kind cannot be read is passed over without
        // ending the walk.
        std::error_code kindError;
        const std::string path = walk->path().lexically_relative(root).generic_string();
        if (walk->is_regular_file(kindError) && KindOf(path) != FileKind::None)
            paths.push_back(path);
    }
    if (error)
        problems.push_back(
            {Assets::DisplayName(""), "", "cannot list the content folder: " + error.message()});
    // Directory order is unspecified; sorting makes the load order, and so the report, repeatable.
    std::sort(paths.begin(), paths.end());
    CheckScenesExist(scenes, problems);

    for (const std::string& path : paths)
        CheckFile(path, KindOf(path), problems);

    // A stable sort groups lines by file but keeps the order in which a file's problems were
    // found.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem& a, const Problem& b) { return a.file < b.file; });
    std::vector<std::string> lines;
    std::set<std::string> seen;  // a file that several others refer to reports its problem once
    for (const Problem& problem : problems) {
        std::string line =
            problem.file + ": " + (problem.location.empty() ? "/" : problem.location) + ": " + problem.text;
        // The set stores its own copy, so the line can be moved afterwards.
        if (seen.insert(line).second)
            lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace Engine
