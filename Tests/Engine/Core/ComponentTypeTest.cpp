/*
 * Looks components up by class and checks that a class no component has gives null, without
 * allocating even on its first look-up. Such a miss must not stick: once the class is attached,
 * the same look-up finds it.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Component.h"
#include "Engine/Core/ComponentType.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Support/AllocationCounter.h"

namespace {

class Present : public Engine::Component {};
class NeverAttachedBase : public Engine::Component {};
class NeverAttached : public NeverAttachedBase {};
// Not derived from Component, yet GetComponent accepts it as a class to look for.
class NeverAttachedInterface {
public:
    virtual ~NeverAttachedInterface() = default;
};

}  // namespace

TEST(ComponentType, FirstLookUpOfAClassNoComponentHasAllocatesNothing) {
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.CreateObject("object");
    object.AddComponent<Present>();

    const Testing::AllocationCounter counter;
    EXPECT_EQ(object.GetComponent<NeverAttached>(), nullptr);
    EXPECT_EQ(object.GetComponent<NeverAttachedBase>(), nullptr);
    EXPECT_EQ(object.GetComponent<NeverAttachedInterface>(), nullptr);
    EXPECT_NE(object.GetComponent<Present>(), nullptr);
    EXPECT_EQ(counter.Count(), 0u);
}

TEST(ComponentType, ClassAttachedAfterItsFirstLookUpIsFoundByExactClass) {
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.CreateObject("object");
    class Late : public Engine::Component {};
    // This miss has to come before AddComponent, as a remembered "not there" would make the second
    // look-up fail.
    EXPECT_EQ(object.GetComponent<Late>(), nullptr);
    Late& late = object.AddComponent<Late>();
    EXPECT_EQ(object.GetComponent<Late>(), &late);
}
