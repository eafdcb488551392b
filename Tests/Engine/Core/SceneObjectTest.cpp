/*
 * Checks component lookup by type on a scene object, where a request matches the exact class, a
 * derived class or an interface, and the first match in order wins. The transform comes before the
 * components added later.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace {

class Shape : public Engine::Component {};
class Square : public Shape {};
// Not a component itself, only an interface one can have; the virtual destructor makes it
// polymorphic.
class Tinted {
public:
    virtual ~Tinted() = default;
};
class TintedSquare : public Square, public Tinted {};
class Other : public Engine::Component {};

}  // namespace

TEST(SceneObject, GetComponentFindsExactDerivedAndInterfaceMatchesInOrder) {
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.CreateObject("object");
    Other& other = object.AddComponent<Other>();
    TintedSquare& tinted = object.AddComponent<TintedSquare>();
    Square& square = object.AddComponent<Square>();

    // Asked twice each: the second answer comes from what the first one learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(object.GetComponent<Other>(), &other);
        EXPECT_EQ(object.GetComponent<Shape>(), &tinted);
        EXPECT_EQ(object.GetComponent<Square>(), &tinted);
        // As a second base, Tinted may sit at another address inside the object, so the expected
        // pointer is converted explicitly.
        EXPECT_EQ(object.GetComponent<Tinted>(), static_cast<Tinted*>(&tinted));
        EXPECT_EQ(object.GetComponent<Engine::Component>(), &object.transform());
        EXPECT_EQ(object.GetComponent<Engine::Transform>(), &object.transform());
        EXPECT_EQ(object.GetComponents<Square>(), (std::vector<Square*>{&tinted, &square}));
    }
    Engine::SceneObject& plain = runtime.CreateObject("plain");
    EXPECT_EQ(plain.GetComponent<Shape>(), nullptr);
    EXPECT_EQ(plain.GetComponent<Tinted>(), nullptr);
}
