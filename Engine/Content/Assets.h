#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Content/Template.h"
#include "Engine/Content/TypeRegistry.h"

namespace Engine {

class ContentFile;
class DataAsset;
struct TypeInfo;

// Authored content under the Assets/ folder, named by paths relative to it.
class Assets {
public:
    // The folder content is read from: SetRoot, else $ZANDOR_ASSETS_DIR, else SetDefaultRoot; empty when
    // none names one, and then every load fails with an AssetPathError that says how to name it. The
    // engine has no folder of its own: each game names where its content ships.
    static void SetRoot(std::filesystem::path root);
    static void SetDefaultRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    // The file a relative path names. Throws AssetPathError for an empty or absolute path, one with "..",
    // '\\', ':' or NUL, one that leaves the folder through a link, or when no folder is named.
    static std::filesystem::path Resolve(std::string_view path);
    // The file as problems name it: the path under the folder actually read, "<root>/<path>".
    static std::string DisplayName(std::string_view path);
    static std::string ReadText(std::string_view path);

    // The data asset a file holds, loaded once per Runtime and shared by every reference to the path.
    static DataAsset& LoadAsset(const std::string& path);
    template <class T>
    static T& Load(const std::string& path) {
        return Checked<T>(LoadAsset(path), path);
    }

    // A parsed and checked template or scene file, cached per Runtime.
    static std::shared_ptr<const ContentFile> LoadTemplateFile(const std::string& path);
    // Parsed and checked, not cached.
    static std::shared_ptr<const ContentFile> LoadContentFile(const std::string& path);
    template <class T>
    static Template<T> LoadTemplate(const std::string& path) {
        return Template<T>(path, CheckedTemplate(path, TypeRegistry::Of<T>()));
    }

private:
    template <class T>
    static T& Checked(DataAsset& asset, const std::string& path) {
        if (auto* typed = dynamic_cast<T*>(&asset))
            return *typed;
        ThrowWrongAsset(path, TypeRegistry::Of<T>());
    }
    [[noreturn]] static void ThrowWrongAsset(const std::string& path, const TypeInfo& expected);
    static std::shared_ptr<const ContentFile> CheckedTemplate(const std::string& path,
                                                              const TypeInfo& rootType);
};

}  // namespace Engine
