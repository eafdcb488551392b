// The examples of Docs/Lifecycle.md: what a component's hooks see, and in what order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace {

using Journal = std::vector<std::string>;

// [lifecycle-component]
// Writes the name of every hook it receives into a journal.
class Lamp : public Engine::Component {
public:
    explicit Lamp(Journal& journal) : journal(&journal) {}

protected:
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnFrame() override { Note("OnFrame"); }
    void OnAfterFrame() override { Note("OnAfterFrame"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal->push_back(sceneObject().Name() + "." + hook); }
    Journal* journal;
};
// [lifecycle-component]

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

TEST(GuideLifecycle, HooksOfOneComponentRunInOrder) {
    // [lifecycle-order]
    Journal journal;  // outlives the runtime, whose end destroys the lamp
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.CreateObject("lamp");
    object.AddComponent<Lamp>(journal);
    // The object is active, so the lamp is created and enabled before AddComponent returns.
    EXPECT_EQ(journal, (Journal{"lamp.OnCreate", "lamp.OnEnable"}));

    runtime.Tick(kFrame);
    EXPECT_EQ(journal, (Journal{"lamp.OnCreate", "lamp.OnEnable", "lamp.OnStart", "lamp.OnFrame",
                                "lamp.OnAfterFrame"}));

    journal.clear();
    Engine::Destroy(object);  // at the end of the frame: this frame still runs its hooks
    runtime.Tick(kFrame);
    EXPECT_EQ(journal, (Journal{"lamp.OnFrame", "lamp.OnAfterFrame", "lamp.OnDisable", "lamp.OnDestroy"}));
    // [lifecycle-order]
}

TEST(GuideLifecycle, AnInactiveTreeIsCreatedWholeBeforeAnyStart) {
    // [lifecycle-activation]
    Journal journal;
    Engine::Runtime runtime;
    Engine::SceneObject& root = runtime.CreateObject("root", nullptr, /*active=*/false);
    root.AddComponent<Lamp>(journal);
    Engine::SceneObject& child = runtime.CreateObject("child", &root.transform());
    child.AddComponent<Lamp>(journal);
    EXPECT_TRUE(journal.empty());  // nothing runs on an inactive object

    root.SetActive(true);
    runtime.Tick(kFrame);
    EXPECT_EQ(journal, (Journal{"root.OnCreate", "root.OnEnable", "child.OnCreate", "child.OnEnable",
                                "root.OnStart", "child.OnStart", "root.OnFrame", "child.OnFrame",
                                "root.OnAfterFrame", "child.OnAfterFrame"}));

    journal.clear();
    root.SetActive(false);  // disables the whole tree; OnCreate never runs twice
    root.SetActive(true);
    EXPECT_EQ(journal, (Journal{"root.OnDisable", "child.OnDisable", "root.OnEnable", "child.OnEnable"}));
    // [lifecycle-activation]
}
