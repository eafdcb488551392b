#include "Engine/Content/ContentValidator.h"

// valijson reports a broken schema with an exception instead of ending the process.
#define VALIJSON_USE_EXCEPTIONS 1

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string_view>
#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validation_results.hpp>
#include <valijson/validator.hpp>

#include "Engine/Content/AssetPathError.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentFile.h"
#include "Engine/Content/ContentNode.h"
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

FileKind KindOf(std::string_view path) {
    if (path.ends_with(".scene.json"))
        return FileKind::Scene;
    if (path.ends_with(".template.json"))
        return FileKind::Template;
    if (path.ends_with(".asset.json"))
        return FileKind::Asset;
    return FileKind::None;
}

std::string EscapePointerSegment(std::string_view segment) {
    std::string escaped;
    for (char c : segment) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// One JSON Schema from Assets/schema/, with its source kept to name what a value was expected to be.
class SchemaCheck {
public:
    // Throws ContentError or AssetPathError for a schema file that cannot be read, std::exception for one
    // that valijson cannot use.
    explicit SchemaCheck(const std::string& path)
        : source(ContentFile::ParseJson(Assets::DisplayName(path), Assets::ReadText(path))) {
        valijson::SchemaParser parser(valijson::SchemaParser::kDraft7);
        parser.populateSchema(valijson::adapters::NlohmannJsonAdapter(*source), schema);
    }

    void Validate(const std::string& file, const nlohmann::json& document,
                  std::vector<Problem>& problems) const {
        valijson::Validator validator;
        valijson::ValidationResults results;
        if (validator.validate(schema, valijson::adapters::NlohmannJsonAdapter(document), &results))
            return;
        for (const valijson::ValidationResults::Error& error : results) {
            // Each failure is also reported once per enclosing array and object; the innermost one says it.
            static const std::string_view repeats[] = {
                "Failed to validate item #", "Failed to validate against schema associated with property",
                "Failed to validate against additional properties schema",
                "Failed to validate against child schema #"};
            if (std::any_of(std::begin(repeats), std::end(repeats),
                            [&](std::string_view repeat) { return StartsWith(error.description, repeat); })) {
                continue;
            }
            problems.push_back(Describe(file, document, error));
        }
    }

private:
    // valijson names where it was as {"<root>", "[objects]", "[0]", ...}.
    static std::vector<std::string> Segments(const std::vector<std::string>& context) {
        std::vector<std::string> segments;
        for (const std::string& step : context) {
            if (step.size() >= 2 && step.front() == '[' && step.back() == ']')
                segments.push_back(step.substr(1, step.size() - 2));
        }
        return segments;
    }

    Problem Describe(const std::string& file, const nlohmann::json& document,
                     const valijson::ValidationResults::Error& error) const {
        const std::vector<std::string> segments = Segments(error.context);
        std::string pointer;
        for (const std::string& segment : segments)
            pointer += "/" + EscapePointerSegment(segment);
        const std::string& text = error.description;

        static const std::string_view missing = "Missing required property '";
        if (StartsWith(text, missing) && text.ends_with("'.")) {
            const std::string name = text.substr(missing.size(), text.size() - missing.size() - 2);
            return {file, pointer, "missing member \"" + name + "\""};
        }
        static const std::string_view unknown = "Object contains a property that could not be validated";
        if (const auto quote = text.find(": '");
            StartsWith(text, unknown) && quote != std::string::npos && text.ends_with("'.")) {
            const std::string name = text.substr(quote + 3, text.size() - quote - 5);
            return {file, pointer + "/" + EscapePointerSegment(name), "unknown member \"" + name + "\""};
        }
        if (StartsWith(text, "Value type not permitted by 'type' constraint")) {
            if (const std::string expected = ExpectedKinds(document, segments); !expected.empty()) {
                const ContentNode value(document.at(nlohmann::json::json_pointer(pointer)), file);
                return {file, pointer, "expected " + expected + ", got " + value.KindName()};
            }
        }
        return {file, pointer, Plain(text)};
    }

    // valijson's sentences in the loader's style: "expected number less than or equal to 31", not
    // "Expected number less than or equal to 31.000000."
    static std::string Plain(std::string text) {
        static const std::regex wholeNumber(R"((\d)\.0+\b)");
        static const std::regex trailingZeros(R"((\.\d*[1-9])0+\b)");
        text = std::regex_replace(text, wholeNumber, "$1");
        text = std::regex_replace(text, trailingZeros, "$1");
        if (text.ends_with("."))
            text.pop_back();
        if (!text.empty())
            text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
        return text;
    }

    // Follows local references ("#/definitions/x"); nullptr where the schema cannot be followed.
    const nlohmann::json* Follow(const nlohmann::json* node) const {
        for (int hops = 0; node && node->is_object() && node->contains("$ref"); ++hops) {
            const nlohmann::json& ref = (*node)["$ref"];
            if (hops > 32 || !ref.is_string() || !StartsWith(ref.get<std::string>(), "#"))
                return nullptr;
            const nlohmann::json::json_pointer target(ref.get<std::string>().substr(1));
            node = source->contains(target) ? &source->at(target) : nullptr;
        }
        return node;
    }

    // The "type" that the schema asks for at the value the segments lead to, as "integer" or "array or
    // object"; empty when the schema there cannot be found.
    std::string ExpectedKinds(const nlohmann::json& document,
                              const std::vector<std::string>& segments) const {
        try {
            return ExpectedKindsAt(document, segments);
        } catch (const std::exception&) {
            return {};
        }
    }

    std::string ExpectedKindsAt(const nlohmann::json& document,
                                const std::vector<std::string>& segments) const {
        const nlohmann::json* node = Follow(source.get());
        const nlohmann::json* value = &document;
        for (const std::string& segment : segments) {
            if (!node || !node->is_object())
                return {};
            if (value->is_array()) {
                value = &value->at(std::stoul(segment));
                node = node->contains("items") ? &(*node)["items"] : nullptr;
            } else {
                value = &value->at(segment);
                const auto properties = node->find("properties");
                if (properties != node->end() && properties->contains(segment)) {
                    node = &(*properties)[segment];
                } else {
                    node =
                        node->contains("additionalProperties") ? &(*node)["additionalProperties"] : nullptr;
                }
            }
            node = Follow(node);
        }
        if (!node || !node->is_object() || !node->contains("type"))
            return {};
        const nlohmann::json& type = (*node)["type"];
        if (type.is_string())
            return type.get<std::string>();
        std::string kinds;
        for (const nlohmann::json& kind : type) {
            if (kind.is_string())
                kinds += (kinds.empty() ? "" : " or ") + kind.get<std::string>();
        }
        return kinds;
    }

    std::unique_ptr<nlohmann::json> source;
    valijson::Schema schema;
};

std::unique_ptr<SchemaCheck> LoadSchema(const std::string& path, std::vector<Problem>& problems) {
    try {
        return std::make_unique<SchemaCheck>(path);
    } catch (const ContentError& error) {
        problems.push_back({error.File(), error.Location(), error.Problem()});
    } catch (const AssetPathError& error) {
        problems.push_back({Assets::DisplayName(path), "", error.what()});
    } catch (const std::exception& error) {
        problems.push_back({Assets::DisplayName(path), "", std::string("unusable schema: ") + error.what()});
    }
    return nullptr;
}

void CheckPlayable(const std::string& file, const DataAsset& asset) {
    try {
        asset.CheckPlayable();
    } catch (const std::exception& problem) {
        throw ContentError(file, "", problem.what());
    }
}

void CheckFile(const std::string& path, FileKind kind, const SchemaCheck* schema,
               std::vector<Problem>& problems) {
    const std::string file = Assets::DisplayName(path);
    try {
        const auto document = ContentFile::ParseJson(file, Assets::ReadText(path));
        const std::size_t before = problems.size();
        if (schema)
            schema->Validate(file, *document, problems);
        if (problems.size() != before)
            return;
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
        return {"Assets/: /: no content folder at " + root.string()};
    for (fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied, error),
         end;
         !error && walk != end; walk.increment(error)) {
        std::error_code kindError;
        const std::string path = walk->path().lexically_relative(root).generic_string();
        if (walk->is_regular_file(kindError) && KindOf(path) != FileKind::None)
            paths.push_back(path);
    }
    if (error)
        problems.push_back({"Assets/", "", "cannot list the content folder: " + error.message()});
    std::sort(paths.begin(), paths.end());
    CheckScenesExist(scenes, problems);

    const auto contentSchema = LoadSchema("schema/content.schema.json", problems);
    const auto assetSchema = LoadSchema("schema/asset.schema.json", problems);
    for (const std::string& path : paths) {
        const FileKind kind = KindOf(path);
        CheckFile(path, kind, kind == FileKind::Asset ? assetSchema.get() : contentSchema.get(), problems);
    }

    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem& a, const Problem& b) { return a.file < b.file; });
    std::vector<std::string> lines;
    std::set<std::string> seen;  // a file that several others refer to reports its problem once
    for (const Problem& problem : problems) {
        std::string line =
            problem.file + ": " + (problem.location.empty() ? "/" : problem.location) + ": " + problem.text;
        if (seen.insert(line).second)
            lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace Engine
