/*
 * Loads the assets and templates that content fields name by path. Both loaders read the path from
 * the node, load through Assets, check the result against the wanted type and report a mismatch at
 * the referring node.
 */
#include "Engine/Content/ContentReader.h"

#include "Engine/Content/AssetPathError.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentFile.h"
#include "Engine/Content/ContentNode.h"
#include "Engine/Content/TypeInfo.h"
#include "Engine/Core/DataAsset.h"

namespace Engine {

DataAsset* ContentReader::LoadAsset(const ContentNode& node, const TypeInfo& type) {
    const std::string& path = node.ReadString();
    // Tested before loading, so a path given where some other kind of type is wanted fails without
    // loading the asset.
    if (type.kind != TypeKind::DataAsset)
        node.Fail("expected a reference to a " + type.name + ", got asset path \"" + path + "\"");
    try {
        DataAsset& asset = Assets::LoadAsset(path);
        const TypeInfo* actual = TypeRegistry::Find(typeid(asset));
        if (!actual || !actual->IsA(type)) {
            node.Fail("expected a " + type.name + ", asset \"" + path + "\" is a " +
                      (actual ? actual->name : "unregistered type"));
        }
        return &asset;
    } catch (const AssetPathError& error) {
        // Restated through the node, so the report names the file and JSON pointer of the field
        // that holds the path.
        node.Fail(error.what());
    }
}

std::shared_ptr<const ContentFile> ContentReader::LoadTemplate(const ContentNode& node,
                                                               const TypeInfo& rootType) {
    const std::string& path = node.ReadString();
    try {
        auto content = Assets::LoadTemplateFile(path);
        if (!content->RootCarries(rootType)) {
            node.Fail("template \"" + path + "\" has no single root carrying a " + rootType.name);
        }
        return content;
    } catch (const AssetPathError& error) {
        node.Fail(error.what());
    }
}

}  // namespace Engine
