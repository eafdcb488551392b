/*
 * Checks how a value listener links a value asset to callbacks: a write to the asset reaches the
 * listener's own event only while the listener is enabled on an active object. The int tests build
 * a small scene while its object is inactive, so the asset and the recording callback are in place
 * before the first enable. They then switch the component, the object, the asset reference or the
 * asset's lifetime, and compare the values recorded. A typed suite at the end repeats the basic
 * forwarding path for each listed combination of asset, listener and value type.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Velnor/Base/Values/BoolValueListener.h"
#include "Velnor/Base/Values/ColorValueListener.h"
#include "Velnor/Base/Values/FloatValueListener.h"
#include "Velnor/Base/Values/IntValueListener.h"
#include "Velnor/Base/Values/PositionAndRotationValueListener.h"
#include "Velnor/Base/Values/QuaternionValueListener.h"
#include "Velnor/Base/Values/StringValueListener.h"
#include "Velnor/Base/Values/Vector2ValueListener.h"
#include "Velnor/Base/Values/Vector3ValueListener.h"

using namespace Velnor::Base::Values;

namespace {

// One scene object with an int listener, configured while inactive and then activated.
class IntListenerScene {
public:
    explicit IntListenerScene(bool withAsset = true)
        : asset(runtime.CreateAsset<IntValue>("Counter")),
          object(runtime.CreateObject("Listener", nullptr, false)),
          listener(object.AddComponent<IntValueListener>()) {
        // Without an asset the listener is activated with no reference, the state the
        // missing-asset test starts from.
        if (withAsset)
            listener.SetValueAsset(&asset);
        // The callback captures this, so the scene has to stay at the address it was built at
        // while the callback can run.
        listener.OnValueChangedEvent().AddListener([this](std::int32_t v) { received.push_back(v); });
        // Activation comes last because enabling is what registers the listener with the asset it
        // holds at that moment.
        object.SetActive(true);
    }

    // Declared first because members are initialised in declaration order and the three references
    // below are obtained from it.
    Engine::Runtime runtime;
    IntValue& asset;
    Engine::SceneObject& object;
    IntValueListener& listener;
    std::vector<std::int32_t> received;
};

}  // namespace

TEST(BaseValueListener, ForwardsWritesWhileEnabled) {
    IntListenerScene scene;
    scene.asset.SetValue(4);
    // An equal value is forwarded again, so 4 is recorded twice, while the 5 written after
    // disabling is not.
    scene.asset.SetValue(4);
    scene.listener.SetEnabled(false);
    scene.asset.SetValue(5);

    EXPECT_EQ(scene.received, (std::vector<std::int32_t>{4, 4}));
}

TEST(BaseValueListener, EnablingDoesNotDeliverTheCurrentValue) {
    IntListenerScene scene;
    scene.listener.SetEnabled(false);
    scene.asset.SetValue(3);
    // Enabling registers for later writes only; the 3 stored while disabled is not replayed, so 8
    // is the first value recorded.
    scene.listener.SetEnabled(true);
    EXPECT_TRUE(scene.received.empty());

    scene.asset.SetValue(8);
    EXPECT_EQ(scene.received, (std::vector<std::int32_t>{8}));
}

TEST(BaseValueListener, DisableAndEnableAgainRegistersOnce) {
    IntListenerScene scene;
    // Registration is dropped and renewed twice, once through the component and once through the
    // object. A registration left behind by either would record the single write of 1 more than
    // once.
    scene.listener.SetEnabled(false);
    scene.listener.SetEnabled(true);
    scene.object.SetActive(false);
    scene.object.SetActive(true);

    scene.asset.SetValue(1);

    EXPECT_EQ(scene.received, (std::vector<std::int32_t>{1}));
}

TEST(BaseValueListener, InvokeChangedEventIsForwarded) {
    IntListenerScene scene;
    scene.asset.SetSilently(6);
    EXPECT_TRUE(scene.received.empty());
    scene.asset.InvokeChangedEvent();
    EXPECT_EQ(scene.received, (std::vector<std::int32_t>{6}));
}

TEST(BaseValueListener, CurrentValueReadsTheAsset) {
    IntListenerScene scene;
    // A silent write raises no event, so 12 can only come from reading the asset, not from a value
    // kept at the last notification.
    scene.asset.SetSilently(12);
    EXPECT_EQ(scene.listener.CurrentValue(), 12);
}

TEST(BaseValueListener, WithoutAnAssetEnableAndDisableDoNothingAndCurrentValueThrows) {
    IntListenerScene scene(false);
    scene.listener.SetEnabled(false);
    scene.listener.SetEnabled(true);
    scene.asset.SetValue(2);

    EXPECT_TRUE(scene.received.empty());
    EXPECT_THROW(scene.listener.CurrentValue(), Engine::MissingReference);
}

TEST(BaseValueListener, ADestroyedListenerIsNoLongerCalled) {
    IntListenerScene scene;
    // The asset outlives the object here, so a registration left behind would show up as a
    // recorded 2.
    scene.runtime.DestroyImmediate(scene.object);
    scene.asset.SetValue(2);
    EXPECT_TRUE(scene.received.empty());
}

TEST(BaseValueListener, DisableUnregistersFromTheAssetEnableUsedEvenAfterTheAssetChanged) {
    IntListenerScene scene;
    IntValue& other = scene.runtime.CreateAsset<IntValue>("Other");
    // The listener is still registered with the first asset at this point. Disabling must
    // unregister from that one, not from the newly set one, or the write of 1 would arrive.
    scene.listener.SetValueAsset(&other);
    scene.listener.SetEnabled(false);
    scene.asset.SetValue(1);
    other.SetValue(2);
    EXPECT_TRUE(scene.received.empty());

    // The new reference takes effect with this enable, so the 3 written to the other asset is the
    // first value recorded.
    scene.listener.SetEnabled(true);
    other.SetValue(3);
    EXPECT_EQ(scene.received, (std::vector<std::int32_t>{3}));
}

TEST(BaseValueListener, ADestroyedAssetReadsAsNone) {
    IntListenerScene scene;
    scene.runtime.DestroyImmediate(scene.asset);
    // The listener was enabled with the asset that is now gone, and disabling must still get
    // through without an exception.
    scene.listener.SetEnabled(false);
    EXPECT_THROW(scene.listener.CurrentValue(), Engine::MissingReference);
}

namespace {

// A typed test receives one type per run, so the asset, listener and value types are bundled into
// one.
template <class TAsset, class TListener, class T>
struct FamilyCase {
    using Asset = TAsset;
    using Listener = TListener;
    using Type = T;
};

using Family = ::testing::Types<
    FamilyCase<BoolValue, BoolValueListener, bool>, FamilyCase<IntValue, IntValueListener, std::int32_t>,
    FamilyCase<FloatValue, FloatValueListener, float>,
    FamilyCase<StringValue, StringValueListener, std::string>,
    FamilyCase<ColorValue, ColorValueListener, glm::vec4>,
    FamilyCase<Vector2Value, Vector2ValueListener, glm::vec2>,
    FamilyCase<Vector3Value, Vector3ValueListener, glm::vec3>,
    FamilyCase<QuaternionValue, QuaternionValueListener, glm::quat>,
    FamilyCase<PositionAndRotationValue, PositionAndRotationValueListener, PositionAndRotation>>;

// The pointer parameter only selects the overload, since functions cannot be overloaded by return
// type alone. It is never dereferenced, and callers pass a typed null.
bool Sample(bool*) {
    return true;
}
std::int32_t Sample(std::int32_t*) {
    return -42;
}
float Sample(float*) {
    return 2.5f;
}
std::string Sample(std::string*) {
    return "sample";
}
glm::vec4 Sample(glm::vec4*) {
    return {0.1f, 0.2f, 0.3f, 0.4f};
}
glm::vec2 Sample(glm::vec2*) {
    return {1.0f, -2.0f};
}
glm::vec3 Sample(glm::vec3*) {
    return {1.0f, 2.0f, 3.0f};
}
glm::quat Sample(glm::quat*) {
    return glm::angleAxis(0.5f, glm::vec3(0.0f, 1.0f, 0.0f));
}
PositionAndRotation Sample(PositionAndRotation*) {
    // The cast picks the quaternion overload; a bare nullptr would be ambiguous among all of them.
    return {{4.0f, 5.0f, 6.0f}, Sample(static_cast<glm::quat*>(nullptr))};
}

template <class C>
class ValueFamily : public ::testing::Test {};
TYPED_TEST_SUITE(ValueFamily, Family);

}  // namespace

TYPED_TEST(ValueFamily, ListenerForwardsAWriteOfItsType) {
    using T = typename TypeParam::Type;
    Engine::Runtime runtime;
    auto& asset = runtime.CreateAsset<typename TypeParam::Asset>("Value");
    Engine::SceneObject& object = runtime.CreateObject("Listener", nullptr, false);
    auto& listener = object.template AddComponent<typename TypeParam::Listener>();
    listener.SetValueAsset(&asset);
    std::vector<T> received;
    listener.OnValueChangedEvent().AddListener([&](T v) { received.push_back(v); });
    object.SetActive(true);

    const T sample = Sample(static_cast<T*>(nullptr));
    asset.SetValue(sample);

    // Asserting the size ends the test before received[0] could be read from an empty vector.
    ASSERT_EQ(received.size(), 1u);
    // Exact comparison also holds for the floating-point types, because the sample is passed along
    // without arithmetic.
    EXPECT_TRUE(received[0] == sample);
    EXPECT_TRUE(listener.CurrentValue() == sample);
}
