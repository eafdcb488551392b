/*
 * Checks the camera's conversions between world, screen and rays, its matrices, its refusal of
 * unusable settings, and how the main camera is chosen. Each test builds its own Runtime and gets
 * cameras from one helper. Conversion tests compare against values worked out by hand for a 720 x
 * 1280 screen, or against a second route through the camera that must agree. Main camera tests
 * mark several cameras and then change order, enabled state or activity to see which one wins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/string_cast.hpp>

#include "Engine/Cameras/Camera.h"
#include "Engine/Core/App.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

using Engine::Camera;
using Engine::Runtime;

namespace {

constexpr float kTolerance = 1e-3f;

// The bound is strict and applies to the distance of the whole vector, so for screen points it
// mixes pixels in x and y with depth in z.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kTolerance) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "actual " << glm::to_string(actual) << ", expected " << glm::to_string(expected);
}

// Takes degrees, while glm builds the quaternion from radians.
glm::quat Euler(float x, float y, float z) {
    return glm::quat(glm::radians(glm::vec3(x, y, z)));
}

// The runtime owns the object, so the returned reference must not be used after the runtime is
// gone. The default rotation is the identity, since glm's constructor takes w first. Names may
// repeat within one runtime, as the tests that loop over both projections do.
Camera& MakeCamera(Runtime& runtime, const std::string& name, glm::vec3 position = {},
                   glm::quat rotation = glm::quat(1, 0, 0, 0), Engine::Transform* parent = nullptr) {
    auto& object = runtime.CreateObject(name, parent);
    object.transform().SetPositionAndRotation(position, rotation);
    return object.AddComponent<Camera>();
}

// Looks for the main camera when created, as components that keep it do.
class MainCameraProbe : public Engine::Component {
public:
    // Stays null until OnCreate has run, and afterwards too if no main camera was found then.
    Camera* seen = nullptr;

protected:
    void OnCreate() override { seen = Camera::Main(); }
};

}  // namespace

TEST(Camera, WorldPointsSurviveTheTripToTheScreenAndBack) {
    Runtime runtime;
    struct Case {
        const char* name;
        bool orthographic;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 world;
    };
    // The off screen case turns the camera 90 degrees about Y, so it looks along +X and the point
    // lies at depth 50. Conversions must not clamp to the screen, or the way back would lose the
    // point.
    const std::vector<Case> cases = {
        {"perspective, at rest", false, {0, 0, 0}, Euler(0, 0, 0), {1, 2, 10}},
        {"perspective, moved and turned", false, {3, -2, 5}, Euler(20, -35, 10), {-4, 1, 12}},
        {"perspective, off screen", false, {0, 0, 0}, Euler(0, 90, 0), {50, 30, 2}},
        {"orthographic, at rest", true, {0, 0, 0}, Euler(0, 0, 0), {1, 2, 10}},
        {"orthographic, moved and turned", true, {-1, 4, 2}, Euler(-30, 60, 0), {2, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& camera = MakeCamera(runtime, c.name, c.position, c.rotation);
        camera.SetOrthographic(c.orthographic);
        // x and y are pixels and z is the depth along the view, which the way back needs to pick
        // one point on the pixel's ray.
        const glm::vec3 screen = camera.WorldToScreenPoint(c.world);
        ExpectNear(camera.ScreenToWorldPoint(screen), c.world);
        ExpectNear(camera.ScreenToWorldPoint(screen.x, screen.y, screen.z), c.world);
    }
}

TEST(Camera, PerspectiveMapsTheViewEdgesToTheScreenEdgesWithXRightAndYUp) {
    Runtime runtime;  // 720 x 1280
    Camera& camera = MakeCamera(runtime, "camera");
    camera.SetFieldOfView(90.0f);  // at depth 10 the view is 20 high
    // Half the height is 10, scaled by the aspect: 10 * 720 / 1280 = 5.625.
    const float halfWidth = 10.0f * 720.0f / 1280.0f;
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {360, 640, 10});
    ExpectNear(camera.WorldToScreenPoint({0, 10, 10}), {360, 1280, 10});
    ExpectNear(camera.WorldToScreenPoint({halfWidth, 0, 10}), {720, 640, 10});
    ExpectNear(camera.WorldToScreenPoint({-halfWidth, -10, 10}), {0, 0, 10});
    // At 90 degrees half the view height equals the depth, so at depth 5 the top edge is y = 5,
    // not 10.
    ExpectNear(camera.WorldToScreenPoint({0, 5, 5}), {360, 1280, 5});
}

TEST(Camera, OrthographicSizeIsHalfTheViewHeightAtEveryDepth) {
    Runtime runtime;
    Camera& camera = MakeCamera(runtime, "camera", {1, 1, 0});
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(4.0f);
    // With size 4 and the camera at (1, 1), the view spans y from -3 to 5, and x reaches 4 * 720 /
    // 1280 = 2.25 to either side of 1.
    const float halfWidth = 4.0f * 720.0f / 1280.0f;
    ExpectNear(camera.WorldToScreenPoint({1, 5, 2}), {360, 1280, 2});
    // A hundred times deeper than the point before, yet on the same pixel: only z changes.
    ExpectNear(camera.WorldToScreenPoint({1, 5, 200}), {360, 1280, 200});
    ExpectNear(camera.WorldToScreenPoint({1 + halfWidth, -3, 7}), {720, 0, 7});
}

TEST(Camera, RayThroughTheCentrePixelRunsAlongForward) {
    Runtime runtime;
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& camera = MakeCamera(runtime, "camera", {2, 3, -4}, Euler(15, 40, 0));
        camera.SetOrthographic(orthographic);
        const Engine::Ray ray = camera.ScreenPointToRay({360, 640});
        // The ray starts at the camera itself, not on the near plane, in both projections.
        ExpectNear(ray.origin, {2, 3, -4});
        ExpectNear(ray.direction, camera.transform().Forward(), 1e-5f);
    }
}

TEST(Camera, RaysPassThroughTheWorldPointUnderTheScreenPoint) {
    Runtime runtime;
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& camera = MakeCamera(runtime, "camera", {0, 1, -5}, Euler(-10, 25, 5));
        camera.SetOrthographic(orthographic);
        // Well away from the centre (360, 640), so an orthographic ray cannot start at the
        // camera's position: it runs parallel to forward and has to start shifted sideways to meet
        // the target.
        const glm::vec2 screen{100, 1100};
        const glm::vec3 target = camera.ScreenToWorldPoint(screen.x, screen.y, 8.0f);
        const Engine::Ray ray = camera.ScreenPointToRay(screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // GetPoint takes a distance only because the direction has unit length, hence the check
        // before it.
        ExpectNear(ray.GetPoint(glm::distance(ray.origin, target)), target);
        if (orthographic)
            ExpectNear(ray.direction, camera.transform().Forward(), 1e-5f);
    }
}

TEST(Camera, MatricesProjectLikeTheConversions) {
    Runtime runtime;
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& camera = MakeCamera(runtime, "camera", {1, -2, 3}, Euler(10, -50, 20));
        camera.SetOrthographic(orthographic);
        camera.SetNearClipPlane(0.5f);
        camera.SetFarClipPlane(50.0f);
        const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
        const glm::vec3 world{-2, 1, 12};
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        // Dividing by w gives coordinates from -1 to 1, which the next step maps to 0 to 1 and
        // then to pixels. In the orthographic case w is 1 and the division changes nothing.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec2 expected = (ndc + 1.0f) * 0.5f * glm::vec2(720, 1280);
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(screen.x, expected.x, 1e-2f);
        EXPECT_NEAR(screen.y, expected.y, 1e-2f);
        // The near plane must land on -1 and the far plane on 1, the OpenGL depth range. A
        // projection built for a range of 0 to 1 would fail on the near plane.
        for (auto [depth, ndcDepth] : {std::pair{0.5f, -1.0f}, std::pair{50.0f, 1.0f}}) {
            // The pixel is off centre on purpose: depth is measured along forward, so each point
            // of a clip plane shares one depth, though its distance from the eye differs.
            const glm::vec4 onPlane =
                viewProjection * glm::vec4(camera.ScreenToWorldPoint(200, 300, depth), 1);
            EXPECT_NEAR(onPlane.z / onPlane.w, ndcDepth, 1e-4f);
        }
    }
}

TEST(Camera, AspectFollowsTheScreenSize) {
    Runtime runtime;
    Camera& camera = MakeCamera(runtime, "camera");
    EXPECT_FLOAT_EQ(camera.Aspect(), 720.0f / 1280.0f);
    // The camera already exists and is not told of the change, so the aspect has to be read from
    // the screen size at each call.
    Engine::App::SetScreenSize({1000, 500});
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    camera.SetFieldOfView(90.0f);
    // The aspect is now 2, so at depth 10 the view reaches 10 up and 20 to the right, and this
    // point is the top right corner.
    ExpectNear(camera.WorldToScreenPoint({20, 10, 10}), {1000, 500, 10});
    // A width of zero is refused as well, although 0 / 500 could be computed.
    Engine::App::SetScreenSize({0, 500});
    EXPECT_THROW(camera.Aspect(), std::logic_error);
}

// The setters accept bad values without complaint, and the error comes once a matrix or conversion
// needs them. That lets settings be changed one at a time through combinations that are briefly
// invalid.
TEST(Camera, SettingsThatMakeNoViewAreRefusedWhenUsed) {
    Runtime runtime;
    struct Case {
        const char* name;
        bool orthographic;
        float fieldOfView, size, nearPlane, farPlane;
    };
    // Each case spoils one setting and keeps the others usable, so a throw can be traced to that
    // setting.
    const std::vector<Case> cases = {
        {"no field of view", false, 0.0f, 5.0f, 0.3f, 100.0f},
        {"field of view of 180 degrees", false, 180.0f, 5.0f, 0.3f, 100.0f},
        {"near plane at the eye", false, 60.0f, 5.0f, 0.0f, 100.0f},
        {"far plane before the near plane", false, 60.0f, 5.0f, 10.0f, 5.0f},
        {"no orthographic size", true, 60.0f, 0.0f, 0.3f, 100.0f},
    };
    Camera& camera = MakeCamera(runtime, "camera");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One camera serves all cases, so every setting is written again on each pass. Otherwise a
        // bad value left by the case before could cause the throw.
        camera.SetOrthographic(c.orthographic);
        camera.SetFieldOfView(c.fieldOfView);
        camera.SetOrthographicSize(c.size);
        camera.SetNearClipPlane(c.nearPlane);
        camera.SetFarClipPlane(c.farPlane);
        EXPECT_THROW(camera.ProjectionMatrix(), std::logic_error);
        EXPECT_THROW(camera.WorldToScreenPoint({0, 0, 1}), std::logic_error);
    }
    camera.SetOrthographic(true);
    // The last case left the size at zero, which would still throw. Its far plane of 100 stays in
    // use.
    camera.SetOrthographicSize(2.0f);
    camera.SetNearClipPlane(-1.0f);  // an orthographic view may start behind its camera
    EXPECT_NO_THROW(camera.ProjectionMatrix());
}

TEST(Camera, MainIsTheFirstLiveCameraMarkedMainInHierarchyOrder) {
    Runtime runtime;
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera& unmarked = MakeCamera(runtime, "unmarked");
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera& later = MakeCamera(runtime, "later");
    later.SetMain(true);
    Camera& earlier = MakeCamera(runtime, "earlier");
    earlier.SetMain(true);
    // Both are marked, and "later" was created first, so it comes first among the roots until the
    // sibling index changes.
    EXPECT_EQ(Camera::Main(), &later);
    earlier.transform().SetSiblingIndex(0);
    EXPECT_EQ(Camera::Main(), &earlier) << "roots count in sibling order, not creation order";

    earlier.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &later);
    earlier.SetEnabled(true);
    earlier.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &later);
    // Made active again so that the next change of main camera is due to the destruction alone.
    earlier.sceneObject().SetActive(true);

    Engine::DestroyImmediate(earlier);
    EXPECT_EQ(Camera::Main(), &later);
    // Its root still stands before that of "later", so marking it is enough to take over.
    unmarked.SetMain(true);
    EXPECT_EQ(Camera::Main(), &unmarked);
}

TEST(Camera, MainWalksDepthFirstAndTheKeptSceneLast) {
    Runtime runtime;
    // Created and marked before everything else, so only the move to the kept scene can put it
    // behind the cameras below.
    auto& kept = runtime.CreateObject("kept");
    Camera& keptCamera = kept.AddComponent<Camera>();
    keptCamera.SetMain(true);
    Engine::KeepAcrossScenes(kept);

    auto& rig = runtime.CreateObject("rig");
    auto& arm = runtime.CreateObject("arm", &rig.transform());
    // Two levels down, while "sibling" is one level down but after "arm". A walk level by level
    // would find "sibling" first.
    Camera& deep = MakeCamera(runtime, "deep", {}, glm::quat(1, 0, 0, 0), &arm.transform());
    deep.SetMain(true);
    Camera& sibling = MakeCamera(runtime, "sibling", {}, glm::quat(1, 0, 0, 0), &rig.transform());
    sibling.SetMain(true);
    EXPECT_EQ(Camera::Main(), &deep) << "a subtree comes before its parent's later children";

    Camera& onRig = rig.AddComponent<Camera>();
    onRig.SetMain(true);
    EXPECT_EQ(Camera::Main(), &onRig) << "a parent comes before its children";
    Camera& second = rig.AddComponent<Camera>();
    second.SetMain(true);
    // Both cameras sit on the same object, so the second gets its turn only when the first is
    // disabled.
    onRig.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second) << "then components in their order on the object";

    // Deactivating the root rules out its own cameras and those of its whole subtree, which leaves
    // the kept one.
    rig.SetActive(false);
    EXPECT_EQ(Camera::Main(), &keptCamera);
}

TEST(Camera, MainIsFoundByObjectsCreatedBeforeTheCameraInOneBatch) {
    Runtime runtime;
    // The probe looks for the camera in OnCreate, so OnCreate has to wait until the batch ends.
    // Run at AddComponent, it would find nothing, because the camera is created and marked only
    // afterwards.
    runtime.BeginCreationBatch();
    auto& probe = runtime.CreateObject("probe").AddComponent<MainCameraProbe>();
    Camera& camera = runtime.CreateObject("camera").AddComponent<Camera>();
    camera.SetMain(true);
    runtime.EndCreationBatch();
    EXPECT_EQ(probe.seen, &camera);
}
