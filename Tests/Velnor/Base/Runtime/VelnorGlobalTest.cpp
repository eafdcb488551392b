/*
 * Checks which global asset Instance() yields: the first one created while it lives, then one
 * found by searching the loaded assets, with errors logged when that search finds several or none.
 */
#include "Velnor/Base/VelnorGlobal.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

namespace {

using Velnor::Base::VelnorGlobal;

TEST(VelnorGlobal, FirstLoadedAssetRegistersAndALaterOneIsIgnoredButKept) {
    Engine::Runtime runtime;
    // Capturing starts before the assets are created, so a message logged while they register
    // would be seen too.
    Engine::Log::Capture log;
    VelnorGlobal& first = runtime.CreateAsset<VelnorGlobal>("First");
    VelnorGlobal& second = runtime.CreateAsset<VelnorGlobal>("Second");

    EXPECT_EQ(VelnorGlobal::Instance(), &first);
    EXPECT_TRUE(second.IsAlive());
    // A scene change and a tick must neither drop the registration nor hand it to the second
    // asset.
    runtime.NewScene("Next");
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(VelnorGlobal::Instance(), &first);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(VelnorGlobal, InstanceSearchesLoadedAssetsOnceTheRegisteredOneIsGone) {
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    VelnorGlobal& gone = runtime.CreateAsset<VelnorGlobal>("Gone");
    // Both are created while the first is still registered, so neither takes its place and a
    // search is needed later.
    runtime.CreateAsset<VelnorGlobal>("Left");
    runtime.CreateAsset<VelnorGlobal>("Right");
    runtime.DestroyImmediate(gone);
    // The expected names and result follow the order of this search, so the test does not depend
    // on creation order.
    const std::vector<VelnorGlobal*> found = runtime.FindAllLoaded<VelnorGlobal>();
    ASSERT_EQ(found.size(), 2u);

    // This call runs the search that logs the errors checked next, and it still yields the first
    // match.
    EXPECT_EQ(VelnorGlobal::Instance(), found[0]);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "There are more than one instances of singleton: ",
                                "Instance 1  SceneObject name: " + found[0]->Name(),
                                "Instance 2  SceneObject name: " + found[1]->Name(),
                            }));
}

TEST(VelnorGlobal, InstanceWithNoAssetLogsAndYieldsNone) {
    Engine::Runtime runtime;
    Engine::Log::Capture log;

    EXPECT_FALSE(VelnorGlobal::Instance());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Can't find any instance of singleton"});
}

}  // namespace
