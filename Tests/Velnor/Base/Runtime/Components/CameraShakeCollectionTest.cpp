/*
 * Checks that a shake collection hands out references to shared config assets, in list order,
 * whether it is filled in code or loaded from JSON. Both tests compare addresses, since equal
 * values would not prove that the object is shared.
 */
#include "Velnor/Base/Components/CameraShakeCollection.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Content/Assets.h"
#include "Engine/Core/Runtime.h"
#include "Support/AssetFolder.h"
#include "Velnor/Base/VelnorBaseLayer.h"

using Velnor::Base::CameraShakeCollection;
using Velnor::Base::ShakeConfig;

TEST(CameraShakeCollection, EnumeratesItsEntriesInListOrderAsTheSameSharedObjects) {
    Engine::Runtime runtime;
    ShakeConfig& light = runtime.CreateAsset<ShakeConfig>("light");
    ShakeConfig& heavy = runtime.CreateAsset<ShakeConfig>("heavy");
    CameraShakeCollection& collection = runtime.CreateAsset<CameraShakeCollection>("shakes");
    // Heavy appears twice to show that duplicates are kept and the order is not sorted.
    collection.SetShakes({&heavy, &light, &heavy});

    std::vector<const ShakeConfig*> seen;
    for (const Engine::Ref<ShakeConfig>& shake : collection)
        seen.push_back(shake.Get());
    EXPECT_EQ(seen, (std::vector<const ShakeConfig*>{&heavy, &light, &heavy}));
}

TEST(CameraShakeCollection, LoadsAuthoredEntriesSharedWithEveryOtherReference) {
    Velnor::Base::RegisterLayer();
    const Testing::AssetFolder assets("zandor-shakes");
    assets.Write("shakes/Hit.asset.json",
                 R"({"type": "Velnor::Base::ShakeConfig", "key": "Hit", "fullDuration": 0.4,
              "fullStrength": [0.5, 1, 0], "vibrato": 20, "randomness": 45, "fadeOut": false})");
    assets.Write("shakes/Camera.asset.json",
                 R"({"type": "Velnor::Base::CameraShakeCollection", "shakes": ["shakes/Hit.asset.json"]})");
    {
        // Lives in an inner scope, so it ends before the asset folder does.
        Engine::Runtime runtime;
        const auto& collection = Engine::Assets::Load<CameraShakeCollection>("shakes/Camera.asset.json");
        // Loaded by the same path the collection lists, so it must yield the object the collection
        // already refers to.
        const auto& hit = Engine::Assets::Load<ShakeConfig>("shakes/Hit.asset.json");
        ASSERT_EQ(collection.Shakes().size(), 1u);
        EXPECT_EQ(collection.Shakes()[0].Get(), &hit);
        EXPECT_EQ(hit.key, "Hit");
        EXPECT_FLOAT_EQ(hit.fullDuration, 0.4f);
        // Exact comparison works because 0.5, 1 and 0 have exact float values; 0.4 does not, hence
        // the tolerant check above.
        EXPECT_EQ(hit.fullStrength, glm::vec3(0.5f, 1.0f, 0.0f));
        EXPECT_EQ(hit.vibrato, 20);
        EXPECT_FLOAT_EQ(hit.randomness, 45.0f);
        EXPECT_FALSE(hit.fadeOut);
    }
}
