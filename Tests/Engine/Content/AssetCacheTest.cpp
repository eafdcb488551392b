#include <gtest/gtest.h>

#include <memory>

#include "Engine/Content/AssetCache.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentFile.h"
#include "Engine/Core/Runtime.h"
#include "Engine/EngineTypes.h"
#include "Support/AssetFolder.h"

namespace {

// The file a Runtime has loaded, watched past the end of that Runtime.
std::weak_ptr<const Engine::ContentFile> LoadedInARuntimeThatEnds() {
    const Engine::Runtime runtime;
    return Engine::Assets::LoadTemplateFile("Box.template.json");
}

}  // namespace

// One test: once told, the cache keeps leaving its files for the rest of the process.
TEST(AssetCache, FreesItsParsedFilesUnlessToldTheProcessEndsWithIt) {
    Engine::RegisterEngineTypes();
    const Testing::AssetFolder assets("zandor-asset-cache");
    assets.Write("Box.template.json", R"({"objects": [{"name": "Box"}]})");
    EXPECT_TRUE(LoadedInARuntimeThatEnds().expired());
    Engine::AssetCache::LeaveFilesToProcessExit();
    const auto left = LoadedInARuntimeThatEnds();
    ASSERT_FALSE(left.expired());
    EXPECT_EQ(left.lock()->ObjectCount(), 1u);
}
