/*
 * Verifies that a lazily created singleton has one live instance per Runtime, whether it is made
 * on demand, added by hand or read before its own creation. AudioService counts its OnAwake calls,
 * which shows which copy was accepted and that this happened once. Reader asks for the instance
 * from its own OnCreate to bring about the early read.
 */
#include "Velnor/Base/LazySingleton.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace {

class AudioService : public Velnor::Base::LazySingleton<AudioService> {
public:
    int awakeCount = 0;

protected:
    void OnAwake() override {
        // The base version runs first, before the derived class does its own work.
        LazySingleton::OnAwake();
        ++awakeCount;
    }
};

class Reader : public Engine::Component {
public:
    Engine::Ref<AudioService> seen;

protected:
    void OnCreate() override { seen = AudioService::Instance(); }
};

TEST(LazySingleton, InstanceWithNoCopyCreatesAnObjectNamedAfterTheClass) {
    Engine::Runtime runtime;
    Engine::Log::Capture log;

    const Engine::Ref<AudioService> service = AudioService::Instance();

    ASSERT_TRUE(service);
    EXPECT_EQ(service->sceneObject().Name(), "AudioService");
    EXPECT_EQ(service->awakeCount, 1);
    // The object made on demand has to be a root of the kept scene, not of an ordinary one.
    const auto& kept = runtime.KeptScene().Roots();
    EXPECT_NE(std::find(kept.begin(), kept.end(), &service->transform()), kept.end());
    EXPECT_EQ(AudioService::Instance(), service);
    EXPECT_EQ(runtime.FindAll<AudioService>().size(), 1u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(LazySingleton, LaterCopyDestroysItsObjectAndNeverAwakes) {
    Engine::Runtime runtime;
    AudioService& first = runtime.CreateObject("First").AddComponent<AudioService>();
    Engine::SceneObject& second = runtime.CreateObject("Second");
    AudioService& copy = second.AddComponent<AudioService>();
    const Engine::Ref<Engine::SceneObject> secondRef = second;

    // Read before Tick, because the copy goes away with its object and the plain reference must
    // not be used afterwards. The Ref can still be tested then, and turns false.
    EXPECT_EQ(copy.awakeCount, 0);
    runtime.Tick(1 / 60.f);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AudioService::Instance(), &first);
    EXPECT_EQ(first.awakeCount, 1);
}

TEST(LazySingleton, InstanceReadBeforeCreationPicksTheLiveCopyWithoutCreatingOne) {
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    // The inactive parent holds back OnCreate on both children until SetActive, by which time the
    // copy is already there to be found.
    Engine::SceneObject& scene = runtime.CreateObject("Scene", nullptr, false);
    Reader& reader = runtime.CreateObject("Reader", &scene.transform()).AddComponent<Reader>();
    AudioService& copy = runtime.CreateObject("Copy", &scene.transform()).AddComponent<AudioService>();

    scene.SetActive(true);

    EXPECT_EQ(reader.seen, &copy);
    // The copy is reached both by the early read and by its own creation, yet awakes just once.
    EXPECT_EQ(copy.awakeCount, 1);
    EXPECT_EQ(runtime.FindAll<AudioService>().size(), 1u);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
