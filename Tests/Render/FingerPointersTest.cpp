/*
 * Checks how finger ids map to small pointer numbers: Press hands one out, Find looks it up, and
 * Release takes the pointer number, not the finger id, and frees it for a later Press.
 */
#include "Engine/Render/FingerPointers.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(FingerPointers, FingersTakeTheLowestFreePointerAndGiveItBack) {
    FingerPointers fingers;
    EXPECT_EQ(fingers.Press(70, false), 0);
    EXPECT_EQ(fingers.Press(71, false), 1);
    fingers.Release(0);
    EXPECT_EQ(fingers.Find(70), -1);
    EXPECT_EQ(fingers.Find(71), 1);
    EXPECT_EQ(fingers.Press(72, false), 0);
    EXPECT_TRUE(fingers.Held(0));
}

TEST(FingerPointers, AHeldMouseButtonKeepsPointerZero) {
    FingerPointers fingers;
    // True stands for a held mouse button: pointer 0 is passed over although no finger holds it.
    EXPECT_EQ(fingers.Press(5, true), 1);
    EXPECT_FALSE(fingers.Held(0));
}

TEST(FingerPointers, AFingerBeyondTheLastPointerGetsNone) {
    FingerPointers fingers;
    for (int finger = 0; finger < FingerPointers::MaxFingers; ++finger)
        EXPECT_EQ(fingers.Press(100 + finger, false), finger);
    EXPECT_EQ(fingers.Press(999, false), -1);
    EXPECT_EQ(fingers.Find(999), -1);
}

}  // namespace
}  // namespace Engine
