/*
 * A UI manager is run on panel templates written as JSON into a temporary asset folder, and the
 * tests compare what it returns, the order of its child objects and what the panels were told.
 * MakeManager writes the collection, loads it and wakes the manager by activating its canvas
 * object. Show and Hide of the recording panels append to a global journal, which tests clear
 * between steps so that a comparison covers only the calls since. A panel goes in front of the
 * other children and a new overlay behind them, so child positions tell the two kinds apart.
 */
#include "Velnor/Base/Ui/UiManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Cameras/CameraTypes.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/App.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/EngineTypes.h"
#include "Engine/Ui/UiTypes.h"
#include "Support/AllocationCounter.h"
#include "Support/AssetFolder.h"
#include "Velnor/Base/VelnorBaseLayer.h"

using Velnor::Base::Ui::BasePanel;
using Velnor::Base::Ui::UiElementsCollection;
using Velnor::Base::Ui::UiManager;

namespace UiTesting {

// What the panels were told, in order: "Show A", "Hide O", ...
std::vector<std::string> journal;

// A panel that records its Show and Hide under a short name.
template <char Letter>
class Recording : public BasePanel {
public:
    void Show() override {
        // The base call comes first, so a journal line stands for a Show that has returned.
        BasePanel::Show();
        journal.push_back(std::string("Show ") + Letter);
    }
    void Hide() override {
        BasePanel::Hide();
        journal.push_back(std::string("Hide ") + Letter);
    }
};

class PanelA : public Recording<'A'> {};
class PanelB : public Recording<'B'> {};
// Inherits the letter A, so the journal cannot tell it from PanelA; tests that use it compare
// references instead. It exists to separate an exact class match from a match through the base
// class.
class SubPanelA : public PanelA {};
class OverlayO : public Recording<'O'> {};
class OverlayP : public Recording<'P'> {};
// Registered as a type but given no template, so asking the manager to show it has to fail.
class Unlisted : public BasePanel {};

// Base names the direct parent for the type registry. It defaults to BasePanel and has to be given
// for a deeper class, as for SubPanelA, whose parent is PanelA.
template <class T, class Base = BasePanel>
void RegisterPanel() {
    // The first Base is the builder's member template and the second is this function's parameter;
    // the template keyword is needed because the builder's type depends on T.
    Engine::TypeRegistry::Register<T>([](Engine::TypeBuilder<T>& type) { type.template Base<Base>(); });
}

}  // namespace UiTesting

namespace {

using namespace UiTesting;

// Panel templates of the test classes in a temporary Assets/ folder, and a manager on a canvas that also
// holds one authored child ("Background").
class UiManagerTest : public ::testing::Test {
protected:
    // Runs before each test. The types are registered first because the templates refer to them by
    // name, and the journal is cleared because it is global and would carry lines over from the
    // test before.
    UiManagerTest() {
        Engine::RegisterEngineTypes();
        Engine::RegisterCameraTypes();
        Engine::RegisterUiTypes();
        Velnor::Base::RegisterLayer();
        RegisterPanel<PanelA>();
        RegisterPanel<PanelB>();
        RegisterPanel<SubPanelA, PanelA>();
        RegisterPanel<OverlayO>();
        RegisterPanel<OverlayP>();
        RegisterPanel<Unlisted>();
        for (const char* name : {"PanelA", "PanelB", "SubPanelA", "OverlayO", "OverlayP"})
            WriteTemplate(std::string("ui/") + name + ".template.json", std::string("UiTesting::") + name);
        // A second file for a class that already has one. It is left out of the default list, so
        // only a test that names it meets the duplicate.
        WriteTemplate("ui/PanelAgain.template.json", "UiTesting::PanelA");
        journal.clear();
    }
    void WriteTemplate(const std::string& path, const std::string& type) const {
        // The type name is also used as the object name, which is why child lists show
        // "UiTesting::PanelA". The object is written inactive, so a panel found active was
        // activated by being shown.
        assets.Write(path, R"({"objects": [{"name": ")" + type + R"(", "active": false, "components": [
            {"type": "Engine::UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": ")" + type +
                               R"("}]}]})");
    }

    // The manager of a collection of the named templates.
    UiManager& MakeManager(const std::vector<std::string>& templates = {"PanelA", "PanelB", "SubPanelA",
                                                                        "OverlayO", "OverlayP"}) {
        // Builds the inside of a JSON array, with a comma before every entry but the first: PanelA
        // and Rows become "ui/PanelA.template.json", "ui/Rows.template.json".
        std::string panels;
        for (const std::string& name : templates)
            panels += (panels.empty() ? "\"ui/" : ", \"ui/") + name + ".template.json\"";
        assets.Write("ui/Elements.asset.json",
                     R"({"type": "Velnor::Base::Ui::UiElementsCollection", "panels": [)" + panels + "]}");
        // Inactive until everything is in place: the manager reads its collection when it wakes,
        // so uiElements must be set before SetActive(true) below. The background child is added
        // before that too, as an authored one would be.
        Engine::SceneObject& object = runtime.CreateObject("UiCanvas", nullptr, false);
        canvas = &object.AddComponent<Engine::Canvas>();
        UiManager& manager = object.AddComponent<UiManager>();
        manager.uiElements = Engine::Assets::Load<UiElementsCollection>("ui/Elements.asset.json");
        runtime.CreateObject("Background", &object.transform());
        object.SetActive(true);
        return manager;
    }

    // Names in child order, hidden elements included, so a comparison checks position and number
    // together.
    std::vector<std::string> ChildNames(const UiManager& manager) const {
        std::vector<std::string> names;
        for (const Engine::Transform* child : manager.transform().Children())
            names.push_back(child->sceneObject().Name());
        return names;
    }

    // Declared before the runtime and therefore destroyed after it, so the folder outlasts the
    // objects made from its files.
    Testing::AssetFolder assets{"zandor-uimanager"};
    Engine::Runtime runtime;
    // Set by MakeManager; a test must call that before it uses the canvas.
    Engine::Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(UiManagerTest, ShowPanelCreatesOneCopyOnFirstUseAndReshowsItAfterwards) {
    UiManager& manager = MakeManager();
    const Engine::Ref<PanelA> first = manager.ShowPanel<PanelA>();
    ASSERT_TRUE(first);
    EXPECT_EQ(journal, std::vector<std::string>{"Show A"});
    EXPECT_EQ(first->transform().Parent(), &manager.transform());
    EXPECT_TRUE(first->sceneObject().ActiveSelf());
    EXPECT_EQ(manager.GetCurrentPanel(), first);
    // The panel is put at index 0, ahead of the child that was there first.
    EXPECT_EQ(ChildNames(manager), (std::vector<std::string>{"UiTesting::PanelA", "Background"}));
    // glm takes w first, so this is the identity rotation: the new copy sits in the manager's
    // space without a turn of its own.
    EXPECT_EQ(first->transform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(first->transform().Position(), manager.transform().Position());

    journal.clear();
    // Showing the current panel again is a full hide and show of the same object. The child count
    // of 2, panel and background, shows that no second copy was made.
    EXPECT_EQ(manager.ShowPanel<PanelA>(), first);
    EXPECT_EQ(journal, (std::vector<std::string>{"Hide A", "Show A"}));
    EXPECT_EQ(manager.transform().ChildCount(), 2u);
    EXPECT_TRUE(first->sceneObject().ActiveSelf());
}

TEST_F(UiManagerTest, ShowingAnotherPanelHidesTheCurrentOneFirst) {
    UiManager& manager = MakeManager();
    const Engine::Ref<PanelA> a = manager.ShowPanel<PanelA>();
    journal.clear();
    const Engine::Ref<PanelB> b = manager.ShowPanel<PanelB>();
    EXPECT_EQ(journal, (std::vector<std::string>{"Hide A", "Show B"}));
    EXPECT_EQ(manager.GetCurrentPanel(), b);
    EXPECT_FALSE(a->sceneObject().ActiveSelf());
    // The new panel takes index 0 even though the hidden one is still a child.
    EXPECT_EQ(b->transform().SiblingIndex(), 0);

    journal.clear();
    manager.HidePanel();
    EXPECT_EQ(journal, std::vector<std::string>{"Hide B"});
    EXPECT_EQ(manager.GetCurrentPanel(), nullptr);
    // Without a current panel there is nothing to hide, so the journal keeps its single line.
    manager.HidePanel();
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(UiManagerTest, OverlaysComeAndGoOnTopOfTheCurrentPanel) {
    UiManager& manager = MakeManager();
    const Engine::Ref<PanelA> a = manager.ShowPanel<PanelA>();
    // Asking about an overlay that was not shown yet gives false and null; neither question
    // creates it.
    EXPECT_FALSE(manager.IsOverlayActive<OverlayO>());
    EXPECT_EQ(manager.GetOverlay<OverlayO>(), nullptr);
    journal.clear();

    const Engine::Ref<OverlayO> o = manager.ShowOverlay<OverlayO>();
    const Engine::Ref<OverlayP> p = manager.ShowOverlay<OverlayP>();
    EXPECT_EQ(journal, (std::vector<std::string>{"Show O", "Show P"}));
    EXPECT_EQ(manager.GetCurrentPanel(), a);
    EXPECT_TRUE(a->sceneObject().ActiveSelf());
    EXPECT_TRUE(manager.IsOverlayActive<OverlayO>());
    EXPECT_EQ(manager.GetOverlay<OverlayO>(), o);
    EXPECT_EQ(ChildNames(manager), (std::vector<std::string>{"UiTesting::PanelA", "Background",
                                                             "UiTesting::OverlayO", "UiTesting::OverlayP"}))
        << "a new overlay lands after what is there";

    journal.clear();
    manager.HideOverlay<OverlayO>();
    EXPECT_FALSE(manager.IsOverlayActive<OverlayO>());
    manager.ShowOverlay<OverlayO>();
    // O is hidden before P although it was shown again after P, so the order here does not follow
    // the latest Show.
    manager.HideAllOverlays();
    EXPECT_EQ(journal, (std::vector<std::string>{"Hide O", "Show O", "Hide O", "Hide P"}));
    EXPECT_TRUE(a->sceneObject().ActiveSelf()) << "the current panel is not touched";
    EXPECT_EQ(manager.GetCurrentPanel(), a);

    journal.clear();
    // A reference to a panel and an empty reference are both ignored, so callers may pass either
    // without a check.
    manager.HideOverlay(Engine::Ref<BasePanel>(a));
    manager.HideOverlay(Engine::Ref<BasePanel>());
    EXPECT_TRUE(journal.empty()) << "the panel is not an overlay";
    // P was already hidden by HideAllOverlays, yet it gets another Hide: hiding by reference does
    // not first ask whether the overlay is showing.
    manager.HideOverlay(Engine::Ref<BasePanel>(p));
    EXPECT_EQ(journal, std::vector<std::string>{"Hide P"});
}

TEST_F(UiManagerTest, PushOverlayToFrontMovesOnlyLiveOverlays) {
    UiManager& manager = MakeManager();
    // Nothing has been created for this class yet, and the push must not create it.
    manager.PushOverlayToFront<OverlayO>();
    EXPECT_EQ(ChildNames(manager), std::vector<std::string>{"Background"});

    const Engine::Ref<OverlayO> o = manager.ShowOverlay<OverlayO>();
    const Engine::Ref<OverlayP> p = manager.ShowOverlay<OverlayP>();
    const Engine::Ref<PanelA> a = manager.ShowPanel<PanelA>();
    // O was made before P, so being the last child now can only come from this push.
    manager.PushOverlayToFront<OverlayO>();
    EXPECT_EQ(manager.transform().Children().back(), &o->transform());
    manager.PushOverlayToFront(Engine::Ref<BasePanel>(p));
    EXPECT_EQ(manager.transform().Children().back(), &p->transform());
    manager.PushOverlayToFront(Engine::Ref<BasePanel>(a));
    EXPECT_EQ(a->transform().SiblingIndex(), 0) << "a panel is not pushed";
}

TEST_F(UiManagerTest, TryGetCurrentPanelWantsTheExactClass) {
    UiManager& manager = MakeManager();
    Engine::Ref<PanelA> asA;
    EXPECT_FALSE(manager.TryGetCurrentPanel(asA)) << "no current panel";

    const Engine::Ref<SubPanelA> sub = manager.ShowPanel<SubPanelA>();
    // Fills the variable with a real panel, so that the failed try below has something to clear;
    // left null, it would prove nothing.
    asA = manager.ShowPanel<PanelA>();
    manager.ShowPanel<SubPanelA>();
    // The current panel is a SubPanelA, which the exact test refuses as a PanelA.
    // GetCurrentPanelAs below accepts it, because it also matches through the base class.
    EXPECT_FALSE(manager.TryGetCurrentPanel(asA));
    EXPECT_EQ(asA, nullptr);
    EXPECT_EQ(manager.GetCurrentPanelAs<PanelA>(), sub);
    EXPECT_EQ(manager.GetCurrentPanelAs<PanelB>(), nullptr);
    Engine::Ref<SubPanelA> exact;
    EXPECT_TRUE(manager.TryGetCurrentPanel(exact));
    EXPECT_EQ(exact, sub);
}

TEST_F(UiManagerTest, AClassWithoutALiveElementLogsOneErrorAndChangesNothing) {
    UiManager& manager = MakeManager();
    const Engine::Ref<PanelA> a = manager.ShowPanel<PanelA>();
    Engine::Log::Capture log;
    journal.clear();
    // The lookup fails before anything is hidden: the current panel stays active and its journal
    // stays empty, so a failed request does not leave the screen without a panel.
    EXPECT_EQ(manager.ShowPanel<Unlisted>(), nullptr);
    EXPECT_EQ(manager.ShowOverlay<Unlisted>(), nullptr);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Panel of type UiTesting::Unlisted does not exist in list",
                                        "Panel of type UiTesting::Unlisted does not exist in list"}));
    EXPECT_EQ(manager.GetCurrentPanel(), a);
    EXPECT_TRUE(a->sceneObject().ActiveSelf());
    EXPECT_TRUE(journal.empty());

    log.Clear();
    // Unlike the show calls, these stay silent for a class without a live element, whether it has
    // no template or just has not been shown.
    manager.HideOverlay<Unlisted>();
    manager.PushOverlayToFront<OverlayO>();
    EXPECT_EQ(manager.GetOverlay<OverlayO>(), nullptr);
    EXPECT_FALSE(manager.IsOverlayActive<OverlayO>());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(manager.transform().ChildCount(), 2u) << "the hide and look-up operations create nothing";
}

TEST_F(UiManagerTest, ADestroyedElementIsNotMadeAgain) {
    UiManager& manager = MakeManager();
    // Destroys the elements behind the manager's back, with no hide call. The manager has to
    // notice by itself that they are gone, for its current panel too.
    Engine::DestroyImmediate(manager.ShowOverlay<OverlayO>()->sceneObject());
    Engine::DestroyImmediate(manager.ShowPanel<PanelA>()->sceneObject());
    Engine::Log::Capture log;
    // A class whose element was destroyed is reported like one that was not in the list; the
    // template is not used a second time.
    EXPECT_EQ(manager.ShowPanel<PanelA>(), nullptr);
    EXPECT_EQ(manager.ShowOverlay<OverlayO>(), nullptr);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Panel of type UiTesting::PanelA does not exist in list",
                                        "Panel of type UiTesting::OverlayO does not exist in list"}));
    EXPECT_EQ(ChildNames(manager), std::vector<std::string>{"Background"});
    EXPECT_EQ(manager.GetCurrentPanel(), nullptr);
}

TEST_F(UiManagerTest, ASecondTemplateOfOneClassStopsTheSetUpThere) {
    // Opened before the manager is made, because the set-up that fails runs while MakeManager
    // activates the object.
    Engine::Log::Capture log;
    // The order of this list decides the outcome: PanelA and OverlayO come before the duplicate
    // and stay usable, while PanelB comes after it and is not reached.
    UiManager& manager = MakeManager({"PanelA", "OverlayO", "PanelAgain", "PanelB"});
    // An assertion that ends the test, since the lines below index the first entry.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Exception);
    EXPECT_NE(log.Entries()[0].message.find("second template of class UiTesting::PanelA"), std::string::npos)
        << log.Entries()[0].message;
    log.Clear();
    EXPECT_TRUE(manager.ShowPanel<PanelA>());
    EXPECT_TRUE(manager.ShowOverlay<OverlayO>());
    EXPECT_EQ(manager.ShowPanel<PanelB>(), nullptr);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Panel of type UiTesting::PanelB does not exist in list"});
}

TEST_F(UiManagerTest, ExposesTheCanvasItsCameraSizeAndPlane) {
    Engine::Camera& camera = runtime.CreateObject("UiCamera").AddComponent<Engine::Camera>();
    UiManager& manager = MakeManager();
    canvas->SetMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(&camera);
    canvas->SetPlaneDistance(10.0f);
    EXPECT_EQ(manager.Canvas(), canvas);
    EXPECT_EQ(manager.Camera(), &camera);
    // A size of zero is not held on to: the read after the first frame gives 720 by 1280, and that
    // one is kept.
    EXPECT_EQ(manager.CanvasSize(), glm::vec2(0, 0)) << "read once before the first frame";
    runtime.Tick(1.0f / 60.0f);
    EXPECT_EQ(manager.CanvasSize(), glm::vec2(720, 1280));

    const Engine::Plane plane = manager.CanvasPlane();
    // With the camera at the origin looking along +z, the plane goes through (0, 0, 10). Its
    // points satisfy dot(normal, p) + distance = 0, which gives a distance of -10.
    EXPECT_NEAR(glm::distance(plane.normal, glm::vec3(0, 0, 1)), 0.0f, 1e-6f);
    EXPECT_NEAR(plane.distance, -10.0f, 1e-5f);

    // Read at each call: the plane follows the camera, the size stays as it was first read.
    camera.transform().SetPositionAndRotation({0, 0, 5}, glm::quat(glm::radians(glm::vec3(0, 90, 0))));
    Engine::App::SetScreenSize({720, 1600});
    // A quarter turn about y takes the view direction from +z to +x. From (0, 0, 5) the plane then
    // goes through (10, 0, 5), and the distance is again -10 because the camera's z does not count
    // along the new normal.
    EXPECT_NEAR(glm::distance(manager.CanvasPlane().normal, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(manager.CanvasPlane().distance, -10.0f, 1e-4f);
    // A frame passes with the new screen height of 1600, so the unchanged 1280 below shows that
    // the size is not read again.
    runtime.Tick(1.0f / 60.0f);
    EXPECT_EQ(manager.CanvasSize(), glm::vec2(720, 1280));
    canvas->SetWorldCamera(nullptr);
    EXPECT_EQ(manager.Camera(), nullptr);
}

// A panel of buttons made on first use grows the tree the canvas hit-tests: the manager made room for its
// templates' objects when it woke, so the first press after the panel came asks the heap for nothing.
TEST_F(UiManagerTest, APressOnAPanelMadeInPlayAllocatesNothing) {
    std::string rows;
    // Every row hangs under the object with id 1, so showing this one panel adds six button
    // objects to the canvas at once.
    for (int row = 0; row < 6; ++row)
        rows += R"(, {"name": "Row", "parent": {"ref": 1}, "components": [
            {"type": "Engine::UiRect", "sizeDelta": [100, 40]}, {"type": "Engine::Button"}]})";
    assets.Write("ui/Rows.template.json", R"({"objects": [{"id": 1, "name": "Rows", "components": [
        {"type": "Engine::UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "UiTesting::PanelB"}]})" + rows +
                                              "]}");
    UiManager& manager = MakeManager({"PanelA", "Rows"});
    // A press before the panel exists finds no button. It also gets any work the canvas does on
    // its first hit test over with before counting starts.
    EXPECT_EQ(canvas->ButtonAt({360, 640}), nullptr);
    ASSERT_TRUE(manager.ShowPanel<PanelB>());
    // Starts after ShowPanel, so the allocations for making the panel are left out and only the
    // hit test is measured.
    const Testing::AllocationCounter counter;
    EXPECT_NE(canvas->ButtonAt({360, 640}), nullptr);
    EXPECT_EQ(counter.Count(), 0u);
}
