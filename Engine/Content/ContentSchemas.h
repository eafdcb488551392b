#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// JSON Schemas of the content files, made from the type registry, for editors and for the CI's check of the
// shipped files: every registered component and data asset with its fields and their kinds, the enums'
// names, references, templates, and timeline tracks whose markers name the methods their component lets
// content call. The engine's own check stays the loader (ContentValidator); these only describe.
// Call after every layer's types are registered.
class ContentSchemas {
public:
    // Scenes and templates (*.scene.json, *.template.json), as JSON text ending in a newline.
    static std::string Content();
    // Data assets (*.asset.json).
    static std::string Asset();
    // Writes content.schema.json and asset.schema.json into folder (made when missing), each only when its
    // text changed; returns the two paths. Throws std::runtime_error naming the file that cannot be written.
    static std::vector<std::string> WriteAll(const std::filesystem::path& folder);
};

}  // namespace Engine
