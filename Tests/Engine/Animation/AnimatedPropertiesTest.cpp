/*
 * Checks that the registry of animated properties refuses an incomplete description and keeps
 * nothing of it, and that it accepts a complete one. The empty functions supply non-null pointers,
 * so that each refused case is wrong in one respect.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Engine/Animation/AnimatedProperties.h"
#include "Engine/Core/Object.h"

namespace {

Engine::Object* BindNothing(Engine::SceneObject&) {
    return nullptr;
}
void ReadNothing(Engine::Object&, float*) {}
void WriteNothing(Engine::Object&, const float*) {}
void StoredNothing(const Engine::Object&, float*) {}

}  // namespace

TEST(AnimatedProperties, RegisterRefusesAKindItCouldNotAnimate) {
    struct Case {
        const char* what;
        Engine::AnimatedProperty property;
    };
    // The last case sets the closing flag to true while the function before it, the one that reads
    // the stored form, is null.
    const Case cases[] = {
        {"no name", {"", {"x"}, &BindNothing, &ReadNothing, &WriteNothing}},
        {"no channels", {"Test.none", {}, &BindNothing, &ReadNothing, &WriteNothing}},
        {"five channels",
         {"Test.five", {"a", "b", "c", "d", "e"}, &BindNothing, &ReadNothing, &WriteNothing}},
        {"no write", {"Test.unwritten", {"x"}, &BindNothing, &ReadNothing, nullptr}},
        {"read as stored without a stored form",
         {"Test.unstored", {"x"}, &BindNothing, &ReadNothing, &WriteNothing, nullptr, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(Engine::AnimatedProperties::Register(c.property), std::invalid_argument);
        // A refused kind must not be findable afterwards; the case without a name looks up "x"
        // instead.
        EXPECT_EQ(Engine::AnimatedProperties::Find(c.property.name.empty() ? "x" : c.property.name), nullptr);
    }
    // Differs from the last refused case, apart from its name, only in supplying StoredNothing, so
    // the missing function was what caused that refusal.
    Engine::AnimatedProperties::Register(
        {"Test.stored", {"x"}, &BindNothing, &ReadNothing, &WriteNothing, &StoredNothing, true});
    EXPECT_NE(Engine::AnimatedProperties::Find("Test.stored"), nullptr);
}
