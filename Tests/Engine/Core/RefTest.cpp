/*
 * Checks that a Ref follows its target's lifetime: it reads as none after destruction, slot reuse
 * or the end of the runtime, and throws when used in that state. Conversions between base and
 * derived component types are covered as well.
 */
#include <gtest/gtest.h>

#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Objects.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

namespace {
struct Marker : Engine::Component {
    int value = 7;
};
struct Other : Engine::Component {};
}  // namespace

TEST(Ref, ReadsAsNoneOnceItsTargetIsDestroyedAndThrowsWhenUsed) {
    Engine::Runtime runtime;
    auto& marker = runtime.CreateObject("a").AddComponent<Marker>();
    Engine::Ref<Marker> ref(marker);
    Engine::Ref<Engine::Component> base = ref;
    EXPECT_EQ(ref->value, 7);
    EXPECT_TRUE(base == ref);

    Engine::DestroyImmediate(marker);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    // A Ref whose target is gone equals one that was never set, even across base and derived
    // types.
    EXPECT_TRUE(base == Engine::Ref<Marker>());
    EXPECT_THROW((void)ref->value, Engine::MissingReference);
    EXPECT_THROW((void)*Engine::Ref<Marker>(), Engine::MissingReference);
}

TEST(Ref, StaysNoneWhenItsSlotIsReused) {
    Engine::Runtime runtime;
    auto& first = runtime.CreateObject("first");
    Engine::Ref<Engine::SceneObject> stale(first);
    Engine::DestroyImmediate(first);
    runtime.Tick(0.0f);
    // Eight new objects give the freed slot a chance to be taken again; the stale Ref must not
    // pick up the newcomer.
    for (int i = 0; i < 8; ++i)
        runtime.CreateObject("again");
    EXPECT_EQ(stale.Get(), nullptr);
}

TEST(Ref, CastsToTheDerivedTypeOrNone) {
    Engine::Runtime runtime;
    auto& object = runtime.CreateObject("a");
    Engine::Ref<Engine::Component> marker(object.AddComponent<Marker>());
    EXPECT_TRUE(Engine::RefCast<Marker>(marker));
    EXPECT_FALSE(Engine::RefCast<Other>(marker));
}

TEST(Ref, FromAnEndedRuntimeIsNoneInTheNextOne) {
    // Declared outside the block so that it outlives the runtime its object belonged to.
    Engine::Ref<Engine::SceneObject> stale;
    {
        Engine::Runtime first;
        stale = first.CreateObject("first");
    }
    Engine::Runtime second;
    const Engine::Ref<Engine::SceneObject> fresh = second.CreateObject("second");
    EXPECT_FALSE(stale);
    EXPECT_NE(stale, fresh);
}

TEST(Ref, NamesItsTypeReadablyWhenUsedWhileNone) {
    Engine::Runtime runtime;
    const Engine::Ref<Engine::Transform> none;
    try {
        none->Position();
        FAIL() << "a none Ref was used without an error";
    } catch (const Engine::MissingReference& error) {
        // The message has to carry the full type name, so that a log line alone tells which kind
        // of reference was none.
        EXPECT_NE(std::string(error.what()).find("Ref<Engine::Transform>"), std::string::npos)
            << error.what();
    }
}
