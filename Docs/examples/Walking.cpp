// The examples of Docs/Walking.md: what a frame's walk visits when hooks add and destroy objects, and Ref.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"

namespace {

using Journal = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60.0f;

// [walking-spawner]
// Notes its start, each frame it sees, and its end.
class Ticker : public Engine::Component {
public:
    explicit Ticker(Journal& journal) : journal(&journal) {}

protected:
    void OnStart() override { journal->push_back(sceneObject().Name() + ".OnStart"); }
    void OnFrame() override { journal->push_back(sceneObject().Name() + ".OnFrame"); }
    void OnDestroy() override { journal->push_back(sceneObject().Name() + ".OnDestroy"); }

private:
    Journal* journal;
};

// On its first frame, adds a new object and destroys another one.
class Spawner : public Engine::Component {
public:
    Spawner(Journal& journal, Engine::Ref<Engine::SceneObject> victim, bool now)
        : journal(&journal), victim(victim), now(now) {}

protected:
    void OnFrame() override {
        if (done)
            return;
        done = true;
        Engine::CreateObject("spawned").AddComponent<Ticker>(*journal);
        if (now)
            Engine::DestroyImmediate(*victim);  // gone at once: this walk skips it
        else
            Engine::Destroy(*victim);  // at the end of the frame: this walk still visits it
    }

private:
    Journal* journal;
    Engine::Ref<Engine::SceneObject> victim;
    bool now;
    bool done = false;
};
// [walking-spawner]

}  // namespace

TEST(GuideWalking, AdditionsWaitForTheNextWalkAndDestructionWaitsForTheFrameEnd) {
    struct Case {
        bool immediate;
        Journal expected;
    };
    const std::vector<Case> cases = {
        // [walking-journals]
        // Destroy: the victim still gets this frame's OnFrame and is destroyed when the frame ends.
        // The spawned object is not visited by the walk that made it: it starts next frame, before its
        // first OnFrame, and the next walk visits it after the objects that were there before it.
        {false,
         {"victim.OnStart", "bystander.OnStart",                        // frame 1: starts
          "victim.OnFrame", "bystander.OnFrame", "victim.OnDestroy",    // the spawner ran first
          "spawned.OnStart", "bystander.OnFrame", "spawned.OnFrame"}},  // frame 2
        // DestroyImmediate: the victim's hooks run at once, and this frame's walk skips it.
        {true,
         {"victim.OnStart", "bystander.OnStart",    //
          "victim.OnDestroy", "bystander.OnFrame",  //
          "spawned.OnStart", "bystander.OnFrame", "spawned.OnFrame"}},
        // [walking-journals]
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.immediate ? "DestroyImmediate" : "Destroy");
        Journal journal;
        Engine::Runtime runtime;
        // [walking-setup]
        Engine::SceneObject& victim = runtime.CreateObject("victim");
        runtime.CreateObject("spawner").AddComponent<Spawner>(journal, victim, c.immediate);
        victim.AddComponent<Ticker>(journal);
        runtime.CreateObject("bystander").AddComponent<Ticker>(journal);
        // [walking-setup]
        runtime.Tick(kFrame);
        runtime.Tick(kFrame);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST(GuideWalking, ARefReadsAsNoneOnceItsTargetIsDestroyed) {
    // [walking-ref]
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.CreateObject("crate");
    Engine::Ref<Engine::SceneObject> crate = object;  // hold objects by Ref, not by pointer

    Engine::Destroy(object);
    EXPECT_TRUE(crate);  // still alive until the end of the frame
    runtime.Tick(kFrame);
    EXPECT_FALSE(crate);
    EXPECT_TRUE(crate == nullptr);
    EXPECT_THROW(crate->SetActive(true), Engine::MissingReference);  // never a crash
    // [walking-ref]
}
