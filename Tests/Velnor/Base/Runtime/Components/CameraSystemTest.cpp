/*
 * Exercises a camera system that keeps a list of virtual cameras and switches between them by
 * turning their objects on and off. A brain on the main camera follows those switches, easing over
 * a blend and jumping on a cut. MakeSystem builds the scene; a test then calls the system and
 * checks which objects are active, where the real camera stands and which name the system reports.
 * Object switches show at once, while the movement of a blend needs runtime ticks. The last test
 * counts allocations instead, over a whole build and destroy round.
 */
#include "Velnor/Base/Components/CameraSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Cameras/CameraBrain.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Support/AllocationCounter.h"
#include "Velnor/Base/VelnorBaseLayer.h"

using Engine::VirtualCamera;
using Velnor::Base::CameraSystem;
using Velnor::Events::CameraTransitionEvent;

namespace {

// Records when its object goes off and on.
class ActivationLog : public Engine::Component {
public:
    std::vector<std::string> entries;

protected:
    void OnEnable() override { entries.push_back("on"); }
    void OnDisable() override { entries.push_back("off"); }
};

// Registers further cameras with a system when its object goes off, as a hook may during a blend.
class RegistersOnDisable : public Engine::Component {
public:
    // Must be set before the object goes off if extra holds cameras; with an empty list the loop
    // never reads it.
    CameraSystem* system = nullptr;
    std::vector<VirtualCamera*> extra;

protected:
    void OnDisable() override {
        for (VirtualCamera* camera : extra)
            system->RegisterCamera(camera);
    }
};

// A real camera with a brain that eases over one second, and a camera system whose children are "Cam A"
// at x = 0 and "Cam B" at x = 10, a "Plain" child without a camera, and below it "Deep", an inactive
// camera too deep to be collected.
class CameraSystemTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture of the suite is constructed, so the layer is registered
    // before any runtime here exists.
    static void SetUpTestSuite() { Velnor::Base::RegisterLayer(); }

    CameraSystemTest() {
        Engine::SceneObject& shot = runtime.CreateObject("Main Camera");
        camera = &shot.AddComponent<Engine::Camera>();
        camera->SetMain(true);
        brain = &shot.AddComponent<Engine::CameraBrain>();
        // With one second of easing, four ticks of 0.25 s make a whole blend. The tests choose
        // their tick counts by this.
        brain->SetDefaultBlend({Engine::BlendStyle::EaseInOut, 1.0f});
    }

    // Builds the children first and adds the system last, all under an inactive holder, so that
    // activating it lets set-up find the finished hierarchy. Each call points a, b and deep at the
    // new cameras; with withCameras false they keep what they held.
    CameraSystem& MakeSystem(bool withCameras = true) {
        Engine::SceneObject& holder = runtime.CreateObject("Cameras", nullptr, false);
        if (withCameras) {
            a = &AddCamera("Cam A", {0, 0, 0}, &holder.transform());
            b = &AddCamera("Cam B", {10, 0, 0}, &holder.transform());
            Engine::SceneObject& plain = runtime.CreateObject("Plain", &holder.transform());
            deep = &AddCamera("Deep", {0, 5, 0}, &plain.transform(), false);
        }
        CameraSystem& system = holder.AddComponent<CameraSystem>();
        holder.SetActive(true);
        return system;
    }

    // Without a parent the object is a root, so no system collects it, and a test that wants it
    // listed must register it.
    VirtualCamera& AddCamera(const std::string& name, glm::vec3 position, Engine::Transform* parent = nullptr,
                             bool active = true) {
        Engine::SceneObject& object = runtime.CreateObject(name, parent, active);
        object.transform().SetPosition(position);
        return object.AddComponent<VirtualCamera>();
    }

    // An entry whose camera was destroyed stays in the list as an empty reference and is given as
    // "none", so the result keeps one name for each entry.
    std::vector<std::string> ListedNames(const CameraSystem& system) const {
        std::vector<std::string> names;
        for (const auto& listed : system.Cameras())
            names.push_back(listed ? listed->sceneObject().Name() : "none");
        return names;
    }

    static bool Active(const VirtualCamera* camera) { return camera->sceneObject().ActiveSelf(); }
    // Runs from 0 at Cam A to 10 at Cam B, so it tells how far a blend between them has come.
    float ShownX() const { return camera->transform().Position().x; }

    // Owns the objects made in the tests; the pointers below only refer into it.
    Engine::Runtime runtime;
    Engine::Camera* camera = nullptr;
    Engine::CameraBrain* brain = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
    VirtualCamera* deep = nullptr;
};

}  // namespace

// Both listed cameras were created active, so finding Cam B off proves that set-up switched it. No
// tick runs before the checks: the cut alone gives the brain its live camera.
TEST_F(CameraSystemTest, CreationRegistersTheDirectChildCamerasAndCutsToTheFirst) {
    CameraSystem& system = MakeSystem();
    EXPECT_EQ(ListedNames(system), (std::vector<std::string>{"Cam A", "Cam B"}));
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(Active(b));
    EXPECT_FALSE(Active(deep));  // not registered, so left alone
    EXPECT_EQ(system.GetCurrentCameraName(), "Cam A");
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraSystemTest, BlendToActivatesOnlyThatCameraAndTheBrainBlendsToIt) {
    CameraSystem& system = MakeSystem();
    runtime.Tick(0.25f);
    system.BlendTo("Cam B");
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Active(b));

    // At most 0.5 s of the one-second blend has run after these two ticks, so x must lie strictly
    // between 0 and 10. The reported name is already that of the target, not of the camera being
    // left.
    runtime.Tick(0.25f);
    runtime.Tick(0.25f);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_GT(ShownX(), 0.0f);
    EXPECT_LT(ShownX(), 10.0f);
    EXPECT_EQ(system.GetCurrentCameraName(), "Cam B");
    // Another 1.0 s is enough to finish the blend, whichever of the earlier ticks began it.
    for (int i = 0; i < 4; ++i)
        runtime.Tick(0.25f);
    EXPECT_FLOAT_EQ(ShownX(), 10.0f);
}

// Turning Cam A off runs the hook while BlendTo is still switching the listed cameras, so the list
// grows underneath it. The system must cope with that and must not visit the new entries.
TEST_F(CameraSystemTest, CamerasRegisteredByAHookDuringABlendAreLeftAsTheyAre) {
    CameraSystem& system = MakeSystem();
    RegistersOnDisable& hook = a->sceneObject().AddComponent<RegistersOnDisable>();
    hook.system = &system;
    // Twenty entries added to a list of two make it likely that its storage has to grow in the
    // middle of the blend.
    for (int i = 0; i < 20; ++i)
        hook.extra.push_back(&AddCamera("Extra " + std::to_string(i), {0, 0, 0}));
    system.BlendTo("Cam B");
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Active(b));
    // The 2 cameras found at set-up plus the 20 extras, each added once because Cam A goes off
    // once. The last extra is not the target, yet stays active, which shows that the blend did not
    // reach it.
    EXPECT_EQ(system.Cameras().Count(), 22u);
    EXPECT_TRUE(Active(hook.extra.back()));
}

// The camera stands at x = 10 before any further tick, unlike with a blend.
TEST_F(CameraSystemTest, CutToShowsTheCameraFullyAtOnceAndDropsItsPreviousState) {
    CameraSystem& system = MakeSystem();
    runtime.Tick(0.25f);
    system.CutTo("Cam B");
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Active(b));
    EXPECT_FLOAT_EQ(ShownX(), 10.0f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FALSE(b->PreviousStateValid());
    EXPECT_EQ(system.GetCurrentCameraName(), "Cam B");
    // Another tick must not start an ease from Cam A after all; that would pull x back below 10.
    runtime.Tick(0.25f);
    EXPECT_FLOAT_EQ(ShownX(), 10.0f);
}

// Cam B is already active and the target of the running blend, so merely activating it would
// change nothing. The cut has to turn it off and on again to restart it.
TEST_F(CameraSystemTest, CutToTheLiveCameraStillRestartsItAndEndsTheBlendInProgress) {
    CameraSystem& system = MakeSystem();
    runtime.Tick(0.25f);
    system.BlendTo("Cam B");
    runtime.Tick(0.25f);
    runtime.Tick(0.25f);
    ASSERT_TRUE(brain->IsBlending());
    auto& log = b->sceneObject().AddComponent<ActivationLog>();
    // Drops what adding the component to an active object recorded, so only the hooks caused by
    // the cut are compared.
    log.entries.clear();

    system.CutTo(b);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"off", "on"}));
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(ShownX(), 10.0f);
    EXPECT_FALSE(b->PreviousStateValid());
}

// Takes each call that looks a camera up by name through the same failure: one warning, the same
// cameras active, the same live camera and no blend.
TEST_F(CameraSystemTest, ANameThatMatchesNoCameraWarnsOnceAndChangesNothing) {
    CameraSystem& system = MakeSystem();
    runtime.Tick(0.25f);
    using Transition = CameraTransitionEvent::Transition;
    struct Case {
        std::string name;  // the name asked for
        std::function<void(const std::string&)> call;
    };
    // The last row differs from "Cam B" only in its capitals, so it shows that names are compared
    // with regard to case.
    const std::vector<Case> cases = {
        {"Nobody", [&](const std::string& name) { system.BlendTo(name); }},
        {"Nobody", [&](const std::string& name) { system.CutTo(name); }},
        {"Nobody",
         [&](const std::string& name) {
             system.StartTransition({name, Transition::Blend});
         }},
        {"Nobody",
         [&](const std::string& name) {
             system.StartTransition({name, Transition::Cut});
         }},
        {"Nobody", [&](const std::string& name) { EXPECT_EQ(system.GetCamera(name), nullptr); }},
        {"cam b", [&](const std::string& name) { system.CutTo(name); }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // A new capture for each row makes the expected single warning count for that call alone.
        Engine::Log::Capture capture;
        c.call(c.name);
        EXPECT_EQ(capture.Warnings(), (std::vector<std::string>{"No camera with the name " + c.name}));
        EXPECT_TRUE(Active(a));
        EXPECT_FALSE(Active(b));
        // Gives the brain a chance to act on a wrongly switched camera before the live name and
        // blend are checked.
        runtime.Tick(0.25f);
        EXPECT_EQ(system.GetCurrentCameraName(), "Cam A");
        EXPECT_FALSE(brain->IsBlending());
    }
}

// Set-up has no first camera to cut to here and must still succeed, leaving the brain without a
// live camera and the name empty.
TEST_F(CameraSystemTest, WithoutCameraChildrenTheListIsEmptyAndEveryNameWarns) {
    CameraSystem& system = MakeSystem(false);
    EXPECT_TRUE(system.Cameras().Empty());
    runtime.Tick(0.25f);
    EXPECT_EQ(system.GetCurrentCameraName(), "");
    Engine::Log::Capture capture;
    system.BlendTo("Cam A");
    EXPECT_EQ(capture.Warnings(), (std::vector<std::string>{"No camera with the name Cam A"}));
}

// The table holds plain integers so that it can go past the two named transitions: 0 blends, while
// 1 and 2 both cut.
TEST_F(CameraSystemTest, StartTransitionBlendsForBlendAndCutsForEveryOtherValue) {
    struct Case {
        std::int32_t transition;
        bool blends;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        SCOPED_TRACE(c.transition);
        CameraSystem& system = MakeSystem();
        runtime.Tick(0.25f);
        system.StartTransition({"Cam B", static_cast<CameraTransitionEvent::Transition>(c.transition)});
        // One tick separates the outcomes: a cut already stands at exactly 10, a blend is still on
        // its way.
        runtime.Tick(0.25f);
        EXPECT_EQ(brain->IsBlending(), c.blends);
        EXPECT_EQ(ShownX() == 10.0f, !c.blends);
        // Removes this round's cameras, so they cannot compete with those the next MakeSystem call
        // creates.
        Engine::DestroyImmediate(system.sceneObject());
    }
}

// The twin is appended behind Cam A, so a search from the front meets a first. Only the camera
// found stays on; the twin goes off although it has the same name, since the switch goes by camera
// and not by name.
TEST_F(CameraSystemTest, CamerasWithTheSameNameAnswerWithTheOneRegisteredFirst) {
    CameraSystem& system = MakeSystem();
    VirtualCamera& twin = AddCamera("Cam A", {-5, 0, 0});
    system.RegisterCamera(&twin);
    EXPECT_EQ(system.GetCamera("Cam A"), a);
    system.BlendTo("Cam A");
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(Active(&twin));
    system.CutTo("Cam A");
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(Active(&twin));
}

// BlendTo switches only listed cameras, so an unlisted target turns them all off and stays off
// itself. CutTo also activates its target, listed or not.
TEST_F(CameraSystemTest, AnUnregisteredTargetIsLeftAloneByBlendToAndActivatedByCutTo) {
    CameraSystem& system = MakeSystem();
    VirtualCamera& outside = AddCamera("Outside", {0, 0, 30}, nullptr, false);
    system.BlendTo(&outside);
    EXPECT_FALSE(Active(a));
    EXPECT_FALSE(Active(b));
    EXPECT_FALSE(Active(&outside));

    system.CutTo(&outside);
    EXPECT_TRUE(Active(&outside));
    EXPECT_EQ(system.GetCurrentCameraName(), "Outside");
    EXPECT_FLOAT_EQ(camera->transform().Position().z, 30.0f);
}

// A null target leaves Cam A on, unlike an unlisted one, which would turn every listed camera off.
// CutTo has to use its target and therefore throws.
TEST_F(CameraSystemTest, BlendToNoneChangesNothingAndCutToNoneIsACallerError) {
    CameraSystem& system = MakeSystem();
    system.BlendTo(static_cast<VirtualCamera*>(nullptr));
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(Active(b));
    EXPECT_THROW(system.CutTo(static_cast<VirtualCamera*>(nullptr)), Engine::MissingReference);
}

// A camera may be listed twice, and each removal takes out one entry. Registering switches nothing
// on or off by itself.
TEST_F(CameraSystemTest, RegisteringAppendsWithoutCheckAndUnregisteringRemovesOneEntry) {
    CameraSystem& system = MakeSystem();
    system.RegisterCamera(b);
    EXPECT_EQ(ListedNames(system), (std::vector<std::string>{"Cam A", "Cam B", "Cam B"}));
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(Active(b));

    system.UnRegisterCamera(b);
    EXPECT_EQ(ListedNames(system), (std::vector<std::string>{"Cam A", "Cam B"}));
    system.BlendTo("Cam B");
    system.BlendTo("Cam A");
    EXPECT_FALSE(Active(b));  // the remaining entry still takes part

    // Removing a camera that was never listed leaves the list as it was.
    system.UnRegisterCamera(deep);
    EXPECT_EQ(ListedNames(system), (std::vector<std::string>{"Cam A", "Cam B"}));
}

// The name comes from the brain's live camera and not from the last camera asked for, so it is
// empty whenever the brain cannot supply one.
TEST_F(CameraSystemTest, TheCurrentNameIsEmptyWhileTheBrainHasNoLiveCameraOrNoBrainIsActive) {
    CameraSystem& system = MakeSystem();
    system.BlendTo(deep);  // unregistered and inactive: every registered camera goes off, it stays off
    runtime.Tick(0.25f);
    EXPECT_EQ(brain->LiveCamera(), nullptr);
    EXPECT_EQ(system.GetCurrentCameraName(), "");

    system.CutTo("Cam A");
    EXPECT_EQ(system.GetCurrentCameraName(), "Cam A");
    brain->SetEnabled(false);
    EXPECT_EQ(system.GetCurrentCameraName(), "");
}

// The entry remains after its camera is gone, so lookups and blends have to skip it instead of
// using it.
TEST_F(CameraSystemTest, ADestroyedCameraStillListedTakesNoPart) {
    CameraSystem& system = MakeSystem();
    Engine::DestroyImmediate(a->sceneObject());
    EXPECT_EQ(ListedNames(system), (std::vector<std::string>{"none", "Cam B"}));
    // Catches the warning that the failed lookup below gives.
    Engine::Log::Capture capture;
    EXPECT_EQ(system.GetCamera("Cam A"), nullptr);
    system.BlendTo("Cam B");
    EXPECT_TRUE(Active(b));
}

// As a level built again from its template: the new system's camera list takes the storage the destroyed
// one left.
TEST_F(CameraSystemTest, ASystemMadeAgainAfterOneWasDestroyedAllocatesNothing) {
    // Warm-up rounds: they allocate the storage that the counted round is expected to reuse.
    for (int round = 0; round < 2; ++round) {
        Engine::Destroy(MakeSystem().sceneObject());
        // Destroy is deferred, so a tick has to pass before the storage is free for the next
        // round.
        runtime.Tick(0.02f);
    }
    // Made after the warm-up, so it counts only the last round: creation, destruction and the tick
    // that completes it.
    const Testing::AllocationCounter counter;
    Engine::Destroy(MakeSystem().sceneObject());
    runtime.Tick(0.02f);
    EXPECT_EQ(counter.Count(), 0u);
}
