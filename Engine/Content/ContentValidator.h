#pragma once
#include <string>
#include <vector>

namespace Engine {

// Checks all authored content before it ships (`zandor --validate-content`, CI tests): every *.scene.json,
// *.template.json and *.asset.json under Assets::Root(), by loading it as the game would (the schemas in
// schema/ only describe the files for editors). Needs a current Runtime with every layer's types registered;
// data assets loaded along the way stay in that Runtime's cache.
class ContentValidator {
public:
    // One line per problem, "<Assets/path>: <JSON pointer>: <problem>", grouped by file in path order;
    // empty when all content is good; the loader stops at a file's first problem. Each of `scenes`, the
    // scenes the game loads by name, must be a file `scenes/<name>.scene.json`.
    static std::vector<std::string> CheckAll(const std::vector<std::string>& scenes = {});
};

}  // namespace Engine
